#pragma once

#include <cstdint>

namespace quorvex {

inline constexpr int kConditionCount = 15;
// The condition tab strip carries one more tab, the wheel options.
inline constexpr int kWheelTab = 16;
inline constexpr const char* kWheelTabKey = "suosui";
inline constexpr const char* kWheelTabCaption = "缩水选项";

// One filter condition as the editor, the filter passes and the pipeline's messages know it.
struct ConditionEntry {
    const char* tabKey;
    const char* tabCaption;
    const char* name;         // between the bound boxes; in the pipeline's progress texts
    const char* tip;          // under the bound boxes; ends with the domain in brackets
    std::int32_t suggestedLower;
    std::int32_t suggestedUpper;
    const char* tickCaption;  // the tick box of the condition list
    std::int32_t domainLow;   // every value a ticket can have for the feature
    std::int32_t domainHigh;
};

// The fifteen conditions, numbered 1..15: the tab index, the key block of 参数表 and the
// filter pass they select.
class ConditionCatalogue {
  public:
    // n in 1..15.
    static const ConditionEntry& Entry(int n);
    static const char* Name(int n) { return Entry(n).name; }
    static const char* Tip(int n) { return Entry(n).tip; }
    static std::int32_t SuggestedLower(int n) { return Entry(n).suggestedLower; }
    static std::int32_t SuggestedUpper(int n) { return Entry(n).suggestedUpper; }
    static bool IsCondition(int n) { return n >= 1 && n <= kConditionCount; }
};

// The 参数表 code of value v of condition n.
constexpr std::int32_t ParamKey(int condition, std::int32_t value) {
    return condition * 1000 + value;
}

}  // namespace quorvex
