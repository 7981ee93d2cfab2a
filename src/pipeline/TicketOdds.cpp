/*
 * ClosedFormOdds derives the cost, each level's expected winning tickets and the returns from the
 * ticket count alone. ComputeTicketOdds adds the exact winning outcomes counted over every draw.
 * OddsOfIssue loads an issue's tickets, stops with a message on damaged rows, a database error or
 * no tickets, and then runs the count. SetReturns turns the known amounts into returns and
 * break-even values.
 */
#include "pipeline/TicketOdds.h"

#include <SQLiteCpp/Exception.h>

#include <algorithm>

#include "pipeline/IssueTickets.h"
#include "pipeline/TicketChances.h"
#include "pipeline/WinningOutcomes.h"

namespace quorvex {

namespace {

constexpr const char* kReadingCaption = "正在读取该期号码。。。。。。";
constexpr const char* kCountingCaption = "正在计算每一种开奖结果的中奖情况。。。。。。";

void SetReturns(TicketOdds& odds) {
    bool allKnown = true;
    for (const LevelOdds& level : odds.levels) {
        if (level.amount.yuan)
            odds.knownReturn += level.expectedTickets * *level.amount.yuan;
        else
            allKnown = false;
    }
    // With any amount unknown, expectedReturn stays nullopt and knownReturn is only a partial sum.
    if (allKnown) odds.expectedReturn = odds.knownReturn;
    // Clamped at 0 so break-even is 0 once the known levels cover the cost. Example: cost 100,
    // known return 60, a level expecting 0.5 winning tickets gives 40 / 0.5 = 80.
    const double shortfall = std::max(0.0, odds.cost - odds.knownReturn);
    for (LevelOdds& level : odds.levels) {
        // A level with no expected winner is skipped to avoid dividing by zero, and its breakEven
        // stays nullopt.
        if (level.amount.yuan || level.expectedTickets <= 0) continue;
        level.breakEven = shortfall / level.expectedTickets;
    }
}

}  // namespace

std::int64_t TicketOdds::AnyPrizeOutcomes() const {
    std::int64_t most = 0;
    // Each level's count already includes the better levels, so the largest of them is taken as
    // the outcomes with any prize.
    for (const LevelOdds& level : levels) most = std::max(most, level.winningOutcomes);
    return most;
}

std::optional<double> TicketOdds::ExpectedLoss() const {
    if (!expectedReturn) return std::nullopt;
    return cost - *expectedReturn;
}

TicketOdds ClosedFormOdds(std::int64_t tickets, const PrizeTable& table, const PrizeMoney& money) {
    TicketOdds odds;
    odds.tickets = tickets;
    odds.outcomes = kAllOutcomes;
    odds.ticketPrice = money.ticketPrice;
    odds.cost = static_cast<double>(tickets) * money.ticketPrice;
    const std::vector<std::int64_t> single = OneTicketLevelOutcomes(table);
    for (std::size_t i = 0; i < table.Levels().size(); ++i) {
        LevelOdds level;
        level.name = table.Levels()[i].name;
        // Average over all outcomes. Example: 10 tickets and a level of 15876 outcomes give
        // 10·15876 / 188286560 ≈ 0.000843.
        level.expectedTickets = static_cast<double>(tickets) * static_cast<double>(single[i]) /
                                static_cast<double>(kAllOutcomes);
        // Levels beyond the configured amounts keep a default-constructed amount.
        if (i < money.amounts.size()) level.amount = money.amounts[i];
        odds.levels.push_back(level);
    }
    SetReturns(odds);
    return odds;
}

std::optional<TicketOdds> ComputeTicketOdds(const std::vector<CompactTicket>& tickets,
                                            const PrizeTable& table, const PrizeMoney& money,
                                            Yield& yield) {
    const std::optional<std::vector<std::int64_t>> winning =
        CountWinningOutcomes(tickets, table, yield);
    // A stop during the count returns before any odds are built.
    if (!winning) return std::nullopt;
    // The closed form fills everything else; only the winning outcomes are then copied in, one per
    // level in the table's order.
    TicketOdds odds = ClosedFormOdds(static_cast<std::int64_t>(tickets.size()), table, money);
    for (std::size_t i = 0; i < odds.levels.size(); ++i)
        odds.levels[i].winningOutcomes = (*winning)[i];
    return odds;
}

std::optional<TicketOdds> OddsOfIssue(PipelineContext& context, IssueNo issue,
                                      const PrizeTable& table, const PrizeMoney& money) {
    std::vector<CompactTicket> tickets;
    try {
        const std::vector<IssueTicket> rows = LoadIssueTickets(context, issue, kReadingCaption);
        // One damaged row stops the whole computation, and the player is told how many there are.
        if (const std::int64_t damaged = DamagedAmong(rows); damaged > 0) {
            context.dialogs.ShowMessage("第" + std::to_string(issue) + "期有 " +
                                            std::to_string(damaged) +
                                            " 注号码已损坏,无法计算中奖机会！",
                                        MessageIcon::Information);
            return std::nullopt;
        }
        tickets.reserve(rows.size());
        for (const IssueTicket& row : rows) tickets.push_back(row.numbers);
    } catch (const SQLite::Exception&) {
        context.dialogs.ShowMessage("读取号码时数据库出错,无法计算中奖机会！", MessageIcon::Error);
        return std::nullopt;
    }
    // Checked after the try, so an empty issue gets its own message rather than the database one.
    if (tickets.empty()) {
        context.dialogs.ShowMessage("第" + std::to_string(issue) + "期没有号码,无法计算中奖机会！",
                                    MessageIcon::Information);
        return std::nullopt;
    }
    // The counting caption goes up before the long walk over every draw.
    context.view.BeginPhase(kCountingCaption, 0);
    std::optional<TicketOdds> odds = ComputeTicketOdds(tickets, table, money, context.yield);
    // The issue is set only when the count finished.
    if (odds) odds->issue = issue;
    return odds;
}

}  // namespace quorvex
