/*
 * Finds the best kind of match in a tally of tickets against one draw and words it for the closing
 * messages. BestResultOf ranks every non-empty tally cell by Rank and keeps the highest.
 */
#include "pipeline/BestResult.h"

#include <tuple>

namespace quorvex {

namespace {

// Larger is better: a level earlier in the table, then more basic numbers, then the special
// number.
auto Rank(const BestResult& result, std::size_t levels) {
    // With 5 levels, index 0 scores 5 and index 4 scores 1, while no level scores 0, so any prize
    // outranks none.
    return std::make_tuple(result.level ? levels - *result.level : 0, result.basic, result.special);
}

}  // namespace

std::optional<BestResult> BestResultOf(const PrizeTable& table, const MatchTally& tally) {
    const std::size_t levels = table.Levels().size();
    std::optional<BestResult> best;
    for (int basic = 0; basic < static_cast<int>(tally.size()); ++basic) {
        for (int special = 0; special <= 1; ++special) {
            if (tally[basic][special] == 0) continue;
            const BestResult result{basic, special == 1, table.LevelOf(basic, special == 1)};
            if (!best || Rank(result, levels) > Rank(*best, levels)) best = result;
        }
    }
    return best;
}

std::string MatchedText(const BestResult& best) {
    if (best.basic == 0 && best.special) return "中特别号";
    return "中" + std::to_string(best.basic) + "个号码" + (best.special ? "+特别号" : "");
}

}  // namespace quorvex
