#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/PipelineContext.h"
#include "pipeline/PrizeAmounts.h"
#include "pipeline/PrizeTable.h"
#include "seams/Yield.h"

namespace quorvex {

struct LevelOdds {
    std::string name;
    // The outcomes in which at least one ticket wins this level or better.
    std::int64_t winningOutcomes = 0;
    // The tickets that win this very level, on average over every outcome.
    double expectedTickets = 0;
    PrizeAmount amount;
    // For a level of unknown amount: what it would have to pay for the average return to
    // equal the cost, the other unknown levels paying nothing (0 when the known ones do).
    std::optional<double> breakEven;
};

// The arithmetic of a set of tickets for the next draw, exact over all its outcomes.
struct TicketOdds {
    IssueNo issue = 0;
    std::int64_t tickets = 0;
    std::int64_t outcomes = 0;      // every outcome of a draw, 188,286,560
    std::vector<LevelOdds> levels;  // in the prize table's order
    double ticketPrice = 0;
    double cost = 0;
    double knownReturn = 0;                // from the levels whose amount is known
    std::optional<double> expectedReturn;  // nullopt while some level's amount is unknown

    // The outcomes in which some ticket wins anything.
    std::int64_t AnyPrizeOutcomes() const;
    std::optional<double> ExpectedLoss() const;
};

// The figures that need only the number of tickets: every one but the winning outcomes.
TicketOdds ClosedFormOdds(std::int64_t tickets, const PrizeTable& table, const PrizeMoney& money);

// The odds of the tickets (seven ascending numbers 1..35 each); nullopt after a stop.
std::optional<TicketOdds> ComputeTicketOdds(const std::vector<CompactTicket>& tickets,
                                            const PrizeTable& table, const PrizeMoney& money,
                                            Yield& yield);

// The odds of the issue's tickets in 日志表; nullopt after a stop, or once the player has
// been told why there are none (no ticket, damaged rows, a database failure).
std::optional<TicketOdds> OddsOfIssue(PipelineContext& context, IssueNo issue,
                                      const PrizeTable& table, const PrizeMoney& money);

}  // namespace quorvex
