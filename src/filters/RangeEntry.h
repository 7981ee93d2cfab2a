#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

#include "filters/ApplyConditionRange.h"
#include "filters/ConditionStorage.h"
#include "seams/Yield.h"

namespace quorvex {

// The caption of the condition editor's button for the mode, which starts its message:
// "修改条件" or "增加条件".
const char* RangeButtonCaption(RangeMode mode);

// What the button does with the two bounds as the player typed them: each bound is the
// leading number of its text, rounded, and ApplyConditionRange applies them to condition n
// (1..15).
RangeOutcome ApplyTypedRange(SQLite::Database& db, int n, const std::string& lowerText,
                             const std::string& upperText, RangeMode mode, Yield& yield);

// The message after the button: its caption followed by "完成！", or by the reason it failed.
std::string RangeOutcomeMessage(RangeMode mode, bool applied);

}  // namespace quorvex
