/*
 * Counts from binomials the draws in which one ticket matches a given number of basic numbers,
 * with or without the special, and sums those counts into the prize table's levels.
 */
#include "pipeline/TicketChances.h"

namespace quorvex {

std::int64_t OneTicketOutcomes(int basic, bool special) {
    const int outside = kTicketSize - basic;  // the ticket's numbers the draw left
    const std::int64_t draws =
        std::int64_t{Choose(kTicketSize, basic)} * Choose(kHighestNumber - kTicketSize, outside);
    // Example: basic 5 with the special gives outside 2, draws C(7,5)·C(28,2) = 21·378 = 7938,
    // times 2 = 15876; without the special it is 7938·26.
    const int specials = special ? outside : kHighestNumber - kTicketSize - outside;
    return draws * specials;
}

std::vector<std::int64_t> OneTicketLevelOutcomes(const PrizeTable& table) {
    std::vector<std::int64_t> outcomes(table.Levels().size(), 0);
    // Pairs for which LevelOf gives nothing add nothing, and several pairs of one level add up.
    for (int basic = 0; basic <= kTicketSize; ++basic)
        for (const bool special : {false, true})
            if (const auto level = table.LevelOf(basic, special))
                outcomes[*level] += OneTicketOutcomes(basic, special);
    return outcomes;
}

}  // namespace quorvex
