/*
 * Each prompt offers a text, reads the answer's leading number or range, and turns it into the
 * request's value. A number is clamped, a budget or range out of bounds is refused with a message,
 * and a cancel gives 0 or nullopt.
 */
#include "pipeline/StepPrompts.h"

#include <limits>
#include <string>

#include "model/LeadingNumber.h"
#include "pipeline/DriverTexts.h"
#include "pipeline/StepRequests.h"

namespace quorvex {
namespace {

namespace texts = driver_texts;

std::int32_t PromptNumber(Dialogs& dialogs, const std::string& text, const std::string& initial) {
    const std::optional<std::string> answer = dialogs.PromptText(text, {}, initial);
    // A cancelled prompt gives 0, the same as an answer without a number.
    if (!answer) return 0;
    const std::int64_t value = RoundHalfEven(LeadingNumber(*answer));
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // The rounded value is clamped into int32 rather than wrapped. Example: "3000000000" becomes
    // 2147483647.
    return static_cast<std::int32_t>(value < lowest ? lowest : value > highest ? highest : value);
}

}  // namespace

IssueNo AskIssue(Dialogs& dialogs, IssueNo offered) {
    return PromptNumber(dialogs, texts::kIssuePrompt, std::to_string(offered));
}

std::int32_t AskCount(Dialogs& dialogs) {
    return PromptNumber(dialogs, texts::kCountPrompt, {});
}

std::optional<std::chrono::seconds> AskBudget(Dialogs& dialogs) {
    const std::optional<std::string> answer =
        dialogs.PromptText(texts::kBudgetPrompt, {}, std::to_string(kDefaultBudgetSeconds));
    if (!answer) return std::nullopt;
    const std::int64_t seconds = RoundHalfEven(LeadingNumber(*answer));
    // Rounding comes before the check. Example: "0.4" rounds to 0 and is refused, and 90000 is
    // above 86400 and refused.
    if (seconds < 1 || seconds > kLongestBudgetSeconds) {
        dialogs.ShowMessage(texts::BadBudgetText(*answer), MessageIcon::Information);
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

std::optional<IssueRange> AskRange(Dialogs& dialogs, const std::optional<IssueRange>& offered) {
    // An offered range is shown as "first-last", for example "2024001-2024010"; without an offer
    // the field starts empty.
    const std::string initial =
        offered ? std::to_string(offered->first) + "-" + std::to_string(offered->last) : "";
    const std::optional<std::string> answer = dialogs.PromptText(texts::kRangePrompt, {}, initial);
    if (!answer) return std::nullopt;
    // The answer is read on its own in the lenient syntax; any reading that is not Ok is told to
    // the player and gives nullopt.
    const RangeReading reading = ReadIssueRange({&*answer, 1}, RangeSyntax::Lenient);
    if (!reading.Ok()) {
        dialogs.ShowMessage(texts::BadRangeText(*answer), MessageIcon::Information);
        return std::nullopt;
    }
    return reading.range;
}

}  // namespace quorvex
