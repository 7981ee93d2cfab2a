/*
 * Builds the confirmation questions asked before an unexpected issue is saved or a stored draw is
 * removed.
 */
#include "history/HistoryQuestions.h"

namespace quorvex {

std::string UnexpectedIssueQuestion(IssueNo typed, std::int64_t offered) {
    return "输入的期号 " + std::to_string(typed) + " 不是下一期 " + std::to_string(offered) +
           ",确定要保存吗？";
}

std::string RemoveDrawQuestion(std::int64_t issue, const DrawNumbers& numbers) {
    std::string drawn;
    // The numbers before kSpecialNumberIndex come first, two digits and a space each; the special
    // number is named apart.
    for (int i = 0; i < kSpecialNumberIndex; ++i) drawn += TwoDigits(numbers[i]) + " ";
    return "确定要删除第 " + std::to_string(issue) + " 期的开奖数据(" + drawn + "特别号 " +
           TwoDigits(numbers[kSpecialNumberIndex]) + ")吗？";
}

}  // namespace quorvex
