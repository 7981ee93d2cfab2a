#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>

#include "filters/ConditionStorage.h"
#include "seams/Yield.h"

namespace quorvex {

enum class RangeOutcome { Applied, Refused, WriteInProgress };

// A range set for the player ("修改条件", "增加条件", the settings from the history): waits
// (WriteInProgress, nothing written) while a long step keeps a transaction open on the
// connection, since the change would join it and be undone with it; a range SetConditionRange
// refuses and a database failure (rolled back) are both Refused.
RangeOutcome ApplyConditionRange(SQLite::Database& db, int n, std::int64_t lower,
                                 std::int64_t upper, RangeMode mode, Yield& yield);

}  // namespace quorvex
