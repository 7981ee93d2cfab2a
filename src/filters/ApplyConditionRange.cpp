/*
 * Guards SetConditionRange for the player: an open write returns WriteInProgress without calling
 * it, while a false result or any thrown std::exception becomes Refused.
 */
#include "filters/ApplyConditionRange.h"

#include <exception>

#include "store/WriteInProgress.h"

namespace quorvex {

RangeOutcome ApplyConditionRange(SQLite::Database& db, int n, std::int64_t lower,
                                 std::int64_t upper, RangeMode mode, Yield& yield) {
    if (WriteInProgress(db)) return RangeOutcome::WriteInProgress;
    try {
        return SetConditionRange(db, n, lower, upper, mode, yield) ? RangeOutcome::Applied
                                                                   : RangeOutcome::Refused;
    } catch (const std::exception&) {
        return RangeOutcome::Refused;
    }
}

}  // namespace quorvex
