#include "filters/RangeEntry.h"

#include <cstdint>
#include <exception>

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

bool ApplyConditionRange(SQLite::Database& db, int n, const std::string& lowerText,
                         const std::string& upperText, RangeMode mode, Yield& yield) {
    try {
        return SetConditionRange(db, n, BoundOf(lowerText), BoundOf(upperText), mode, yield);
    } catch (const std::exception&) {
        // The change was rolled back; the player is told it did not happen.
        return false;
    }
}

std::string RangeOutcomeMessage(RangeMode mode, bool applied) {
    return std::string(RangeButtonCaption(mode)) +
           (applied ? kRangeAppliedSuffix : kRangeRefusedSuffix);
}

}  // namespace quorvex
