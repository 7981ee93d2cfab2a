/*
 * Turns the condition editor's typed bounds into a range change and its message. ApplyTypedRange
 * reads each bound as a rounded leading number and hands both to ApplyConditionRange. The caption
 * and the message depend only on the mode and whether the change was applied.
 */
#include "filters/RangeEntry.h"

#include <cstdint>

#include "model/LeadingNumber.h"

namespace quorvex {
namespace {

constexpr const char* kRangeAppliedSuffix = "完成！";
constexpr const char* kRangeRefusedSuffix = "失败！请检查所设置的条件是否有冲突或在范围内！";

std::int64_t BoundOf(const std::string& text) {
    return RoundHalfEven(LeadingNumber(text));
}

}  // namespace

const char* RangeButtonCaption(RangeMode mode) {
    return mode == RangeMode::Replace ? "修改条件" : "增加条件";
}

RangeOutcome ApplyTypedRange(SQLite::Database& db, int n, const std::string& lowerText,
                             const std::string& upperText, RangeMode mode, Yield& yield) {
    // Both bounds are passed as read. A lower bound above the upper one is left to
    // ApplyConditionRange.
    return ApplyConditionRange(db, n, BoundOf(lowerText), BoundOf(upperText), mode, yield);
}

std::string RangeOutcomeMessage(RangeMode mode, bool applied) {
    return std::string(RangeButtonCaption(mode)) +
           (applied ? kRangeAppliedSuffix : kRangeRefusedSuffix);
}

}  // namespace quorvex
