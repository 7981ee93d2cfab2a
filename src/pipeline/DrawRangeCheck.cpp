/*
 * Checks one issue's tickets against every stored draw in an issue range. CheckDrawRange loads the
 * tickets and settles damaged rows, then loads the range's draws as bit masks. Each proper ticket
 * becomes a mask too, so a draw's matches cost one AND and a popcount per ticket. Draws are
 * tallied in ascending issue order until a stop. DrawRangeText turns the result into one line per
 * draw plus a total.
 */
#include "pipeline/DrawRangeCheck.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <bit>

#include "pipeline/BestResult.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kCheckingCaption = "正在与多期开奖号码核对。。。。。。";
// Tickets between two looks at the stop.
constexpr std::size_t kTicketsPerPump = 65536;

// Numbers are bits, bit n for number n, so 1..35 fit in 64 bits; basic numbers 3 and 17 give
// (1<<3)|(1<<17).
struct StoredDraw {
    IssueNo issue = 0;
    std::uint64_t basic = 0;  // number bits
    std::uint64_t special = 0;
};

std::vector<StoredDraw> LoadDraws(SQLite::Database& db, IssueNo first, IssueNo last) {
    SQLite::Statement query(db,
                            "SELECT 总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 FROM "
                            "历史记录 WHERE 总期数>=" +
                                std::to_string(first) + " AND 总期数<=" + std::to_string(last) +
                                " ORDER BY 总期数");
    std::vector<StoredDraw> draws;
    while (query.executeStep()) {
        StoredDraw draw;
        draw.issue = query.getColumn(0).getInt();
        // A number outside 1..35 is matched by no ticket, as in the draw check.
        for (int column = 1; column <= 8; ++column) {
            const int number = query.getColumn(column).getInt();
            if (number < kLowestNumber || number > kHighestNumber) continue;
            (column == 8 ? draw.special : draw.basic) |= std::uint64_t{1} << number;
        }
        draws.push_back(draw);
    }
    return draws;
}

}  // namespace

std::optional<DrawRangeCheck> CheckDrawRange(PipelineContext& context, IssueNo ticketsIssue,
                                             IssueNo first, IssueNo last,
                                             const DamagedRowsQuestion& damaged) {
    DrawRangeCheck check{ticketsIssue, 0, first, last, {}, false};
    std::vector<std::uint64_t> tickets;
    std::vector<StoredDraw> draws;
    try {
        std::vector<IssueTicket> stored = LoadIssueTickets(context, ticketsIssue);
        const std::optional<std::vector<std::int32_t>> doomed = SettleDamaged(stored, damaged);
        // A refusal ends the check before anything is deleted.
        if (!doomed) return std::nullopt;
        // The let-go rows are deleted before the draws are read, whether or not any draw lies in
        // the range.
        DeleteRowsById(context.db, *doomed);
        // Damaged rows kept as they stand are no tickets to match.
        for (const IssueTicket& ticket : stored)
            if (IsProperTicket(ticket.numbers)) tickets.push_back(NumberMask(ticket.numbers));
        draws = LoadDraws(context.db, first, last);
    } catch (const SQLite::Exception&) {
        context.dialogs.ShowMessage("读取号码或历史记录时数据库出错,无法核对！",
                                    MessageIcon::Error);
        return std::nullopt;
    }
    // Either being empty ends the check with a message. Missing tickets are named first, so an
    // issue without tickets never gets the range message.
    if (tickets.empty() || draws.empty()) {
        context.dialogs.ShowMessage(
            tickets.empty() ? "第" + std::to_string(ticketsIssue) + "期没有号码,无法核对！"
                            : "历史记录中没有第" + std::to_string(first) + "期到第" +
                                  std::to_string(last) + "期的开奖号码,无法核对！",
            MessageIcon::Information);
        return std::nullopt;
    }
    check.tickets = static_cast<std::int64_t>(tickets.size());

    context.view.BeginPhase(kCheckingCaption, static_cast<std::int64_t>(draws.size()));
    for (const StoredDraw& draw : draws) {
        DrawTally tally;
        tally.issue = draw.issue;
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            // The AND keeps the numbers a ticket shares with the draw's basic numbers; a ticket
            // sharing 4, 11 and 30 gives 3.
            const int basic = std::popcount(tickets[t] & draw.basic);
            // The special number is a single bit, so any overlap counts as one match.
            const int special = (tickets[t] & draw.special) != 0 ? 1 : 0;
            ++tally.tally[basic][special];
            // The stop is looked at after every 65536 tickets; a stop in the middle of a draw
            // drops that draw's partial tally.
            if ((t + 1) % kTicketsPerPump == 0 && context.yield.Pump()) check.stopped = true;
            if (check.stopped) break;
        }
        // One more look per draw, so a range with few tickets still sees a stop between draws.
        if (!check.stopped && context.yield.Pump()) check.stopped = true;
        if (check.stopped) break;
        // Only draws tallied in full are kept, so the phase and the text cover exactly those.
        check.draws.push_back(tally);
        context.view.AdvancePhase(static_cast<std::int64_t>(check.draws.size()));
    }
    return check;
}

MatchTally TotalTally(const DrawRangeCheck& check) {
    MatchTally total{};
    for (const DrawTally& draw : check.draws)
        for (std::size_t b = 0; b < total.size(); ++b)
            for (std::size_t s = 0; s < 2; ++s) total[b][s] += draw.tally[b][s];
    return total;
}

std::string DrawRangeText(const DrawRangeCheck& check, const PrizeTable& prizes) {
    std::string text = "第" + std::to_string(check.ticketsIssue) + "期 " +
                       std::to_string(check.tickets) + " 注号码与第" + std::to_string(check.first) +
                       "期到第" + std::to_string(check.last) + "期的开奖号码(历史记录中 " +
                       std::to_string(check.draws.size()) + " 期)核对：" + kCrLf;
    for (const DrawTally& draw : check.draws) {
        const std::optional<BestResult> best = BestResultOf(prizes, draw.tally);
        // A tally with no tickets would give no best result, and BestResult{} then reads 中0个号码.
        text += "第" + std::to_string(draw.issue) + "期：最好成绩" +
                MatchedText(best.value_or(BestResult{})) + "," +
                PrizeCountsText(prizes, PrizeCounts(prizes, draw.tally)) + kCrLf;
    }
    text += "合计：" + PrizeCountsText(prizes, PrizeCounts(prizes, TotalTally(check))) + kCrLf;
    // Marks a stopped check, so the total above reads as covering only the listed draws.
    if (check.stopped) text += "(已停止,范围内后面各期未核对)" + std::string(kCrLf);
    return text;
}

}  // namespace quorvex
