#include "pipeline/CheckDraw.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "pipeline/IssueTickets.h"
#include "store/DiskFull.h"
#include "store/IdRangeWrite.h"
#include "store/RowsById.h"
#include "store/ScopedSavepoint.h"
#include "store/SqlFunction.h"
#include "store/StopCut.h"

namespace quorvex {

namespace {

constexpr const char* kTitle = "出错啦!";
// The bar is moved every so many tickets: moving it per ticket costs the window more
// than checking the ticket.
constexpr std::int32_t kProgressStep = 4096;

struct DrawMarks {
    std::array<bool, 256> inDraw{};  // the seven basic numbers and the special number
    std::array<bool, 256> isSpecial{};
};

// A ticket's matches against the draw, counted once while the tickets are visited.
struct Matches {
    std::uint8_t drawn = 0;  // basic and special numbers together
    std::uint8_t special = 0;
};

Matches CountMatches(const DrawMarks& draw, const CompactTicket& numbers) {
    Matches matches;
    for (std::uint8_t number : numbers) {
        matches.drawn += draw.inDraw[number] ? 1 : 0;
        matches.special += draw.isSpecial[number] ? 1 : 0;
    }
    return matches;
}

// The matches being written, for the engine's UPDATE to look each row up by its ID.
struct MatchesByRow {
    RowsById<IssueTicket> tickets;
    const std::vector<Matches>& matches;
};
thread_local MatchesByRow* writing = nullptr;

constexpr const char* kMatchFunction = "quorvex_check_match";

// quorvex_check_match(ID, special, cell): the row's 特别号中 (special 1) or 基本号中 (0) as
// counted; a row that was not read keeps its cell.
void MatchOfRow(sqlite3_context* result, int, sqlite3_value** arguments) {
    if (writing) {
        const std::size_t at = writing->tickets.Find(sqlite3_value_int64(arguments[0]));
        if (at < writing->matches.size()) {
            const Matches& m = writing->matches[at];
            sqlite3_result_int(
                result, sqlite3_value_int(arguments[1]) != 0 ? m.special : m.drawn - m.special);
            return;
        }
    }
    sqlite3_result_value(result, arguments[2]);
}

// Writes 特别号中 and 基本号中 of the tickets, as one transaction with the deletion of the
// damaged rows the player let go: one UPDATE of the issue's rows, range by range, that takes
// each row's values as counted here (millions of single-row statements cost several times
// the engine's own pass). A stop before the commit undoes it all.
void WriteMatches(PipelineContext& context, IssueNo q, const std::vector<IssueTicket>& tickets,
                  const std::vector<Matches>& matches, const std::vector<std::int32_t>& doomed) {
    context.view.BeginPhase("正在写入核对结果。。。。。。", 0);
    DeclareSqlFunction(context.db, kMatchFunction, 3, MatchOfRow);
    ScopedSavepoint write(context.db, "check_draw");
    std::optional<StopCutsStatements> cut(std::in_place, context.db);
    DeleteRowsById(context.db, doomed);
    MatchesByRow rows{RowsById<IssueTicket>(tickets), matches};
    writing = &rows;
    struct Unset {
        ~Unset() { writing = nullptr; }
    } unset;
    const std::string match = kMatchFunction;
    WriteByIdRanges(context.db, context.yield,
                    "UPDATE 日志表 SET 特别号中=" + match + "(ID,1,特别号中),基本号中=" + match +
                        "(ID,0,基本号中)",
                    "总期数=" + std::to_string(q));
    TakeStop(context.db, context.yield);
    cut.reset();
    write.Release();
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
        if (column == 8) marks.isSpecial[number] = true;
    }
    return marks;
}

}  // namespace

std::int32_t CheckDraw(PipelineContext& context, IssueNo q, CheckedTickets* checked,
                       const DamagedRowsQuestion& damaged) {
    if (q <= 0) {
        context.dialogs.ShowMessage("没有要核对的号码！请先选号！", MessageIcon::Information,
                                    kTitle);
        return -1;
    }
    try {
        const std::optional<DrawMarks> draw = LoadDraw(context.db, q);
        // A stop before the results are written leaves every ticket as it was: counting
        // the matches takes a moment, writing half of them as long as writing them all.
        std::optional<StopCutsStatements> cut(std::in_place, context.db);
        std::vector<IssueTicket> tickets = LoadIssueTickets(context, q);
        if (!draw || tickets.empty()) {
            context.dialogs.ShowMessage("第" + std::to_string(q) +
                                            "期的日志记录或历史记录不完整！\r\n\r\n"
                                            "          无法核对哦^_^！！",
                                        MessageIcon::Information, kTitle);
            return -1;
        }

        const std::optional<std::vector<std::int32_t>> doomed = SettleDamaged(tickets, damaged);
        if (!doomed) return -1;
        const auto count = static_cast<std::int32_t>(tickets.size());
        if (checked) checked->tickets = count;
        context.view.SetProgressMaximum(count);
        context.view.SetProgress(1);
        std::int32_t progress = 1;
        std::int32_t best = 0;
        std::vector<Matches> matches;
        matches.reserve(tickets.size());
        MatchTally tally{};
        for (const IssueTicket& ticket : tickets) {
            TakeStop(context.db, context.yield);
            matches.push_back(CountMatches(*draw, ticket.numbers));
            // A damaged row kept as it stands counts as the grid shows its matches, but one
            // repeating a number is no ticket to count a prize or the best result for.
            const int basic = matches.back().drawn - matches.back().special;
            if (matches.back().special <= 1 && basic <= kTicketSize) {
                ++tally[basic][matches.back().special];
                best = std::max<std::int32_t>(best, matches.back().drawn);
            }
            if (progress < count) ++progress;
            if (progress % kProgressStep == 0 || progress == count)
                context.view.SetProgress(progress);
        }
        cut.reset();
        WriteMatches(context, q, tickets, matches, *doomed);
        if (checked) *checked = {count, tally};
        return best;
    } catch (const SQLite::Exception& failure) {
        if (CutByStop(failure)) {
            if (checked) checked->stopped = true;
            return -1;
        }
        context.dialogs.ShowMessage(
            "开奖核对时数据库出错,本次核对已全部撤销！" + DiskFullLine(context.db, failure),
            MessageIcon::Error);
        return -1;
    }
}

}  // namespace quorvex
