#include "pipeline/CheckDraw.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "pipeline/IssueTickets.h"

namespace quorvex {

namespace {

constexpr const char* kTitle = "出错啦!";
// The bar is moved every so many tickets: moving it per ticket costs the window more
// than checking the ticket.
constexpr std::int32_t kProgressStep = 4096;

struct DrawMarks {
    std::array<bool, 256> inDraw{};  // the seven basic numbers and the special number
    std::uint64_t drawBits = 0;      // the same as bits 1..35
    std::uint64_t specialBits = 0;
};

// How many of a row's numbers have their bit set, as SQL. Shifting costs the engine far
// less per row than an IN list. An empty cell reads 0 and bit 0 is never set; a number
// outside 0..63 shifts every bit out.
std::string CountOf(std::uint64_t bits) {
    std::string sum;
    for (int k = 1; k <= kTicketSize; ++k)
        sum += std::string(k > 1 ? "+" : "") + "((" + std::to_string(bits) + ">>IFNULL(号码" +
               std::to_string(k) + ",0))&1)";
    return "(" + sum + ")";
}

// Writes 特别号中 and 基本号中 of the issue's tickets up to lastId as the check counts them.
std::string MatchUpdate(const DrawMarks& draw, IssueNo q, std::int32_t lastId) {
    const std::string special = CountOf(draw.specialBits);
    return "UPDATE 日志表 SET 特别号中=" + special + ",基本号中=" + CountOf(draw.drawBits) + "-" +
           special + " WHERE 总期数=" + std::to_string(q) + " AND ID<=" + std::to_string(lastId);
}

std::optional<DrawMarks> LoadDraw(SQLite::Database& db, IssueNo q) {
    SQLite::Statement query(db,
                            "SELECT 总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 FROM "
                            "历史记录  WHERE 总期数=" +
                                std::to_string(q));
    if (!query.executeStep()) return std::nullopt;
    DrawMarks marks;
    for (int column = 1; column <= 8; ++column) {
        const int number = query.getColumn(column).getInt();
        if (number < kLowestNumber || number > kHighestNumber) continue;
        marks.inDraw[number] = true;
        marks.drawBits |= std::uint64_t{1} << number;
        if (column == 8) marks.specialBits = std::uint64_t{1} << number;
    }
    return marks;
}

}  // namespace

std::int32_t CheckDraw(PipelineContext& context, IssueNo q) {
    if (q <= 0) {
        context.dialogs.ShowMessage("没有要核对的号码！请先选号！", MessageIcon::Information,
                                    kTitle);
        return -1;
    }
    try {
        const std::optional<DrawMarks> draw = LoadDraw(context.db, q);
        const std::vector<IssueTicket> tickets = LoadIssueTickets(context.db, q);
        if (!draw || tickets.empty()) {
            context.dialogs.ShowMessage("第" + std::to_string(q) +
                                            "期的日志记录或历史记录不完整！\r\n\r\n"
                                            "          无法核对哦^_^！！",
                                        MessageIcon::Information, kTitle);
            return -1;
        }

        const auto count = static_cast<std::int32_t>(tickets.size());
        context.view.SetProgressMaximum(count);
        context.view.SetProgress(1);
        std::int32_t progress = 1;
        std::int32_t best = 0;
        std::size_t visited = 0;
        for (const IssueTicket& ticket : tickets) {
            const bool stop = context.yield.Pump();
            int drawn = 0;
            for (std::uint8_t number : ticket.numbers) drawn += draw->inDraw[number] ? 1 : 0;
            ++visited;
            if (progress < count) ++progress;
            if (progress % kProgressStep == 0 || progress == count)
                context.view.SetProgress(progress);
            best = std::max(best, drawn);
            if (stop) break;
        }
        // The tickets visited are the first ones by ID: one UPDATE writes them all.
        context.db.exec(MatchUpdate(*draw, q, tickets[visited - 1].id));
        return best;
    } catch (const SQLite::Exception&) {
        context.dialogs.ShowMessage("开奖核对时数据库出错,本次核对已全部撤销！",
                                    MessageIcon::Error);
        return -1;
    }
}

}  // namespace quorvex
