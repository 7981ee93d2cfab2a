/*
 * Builds the ticket page's status text from the issue counts, and looks up one issue's count with
 * 0 for an issue not listed.
 */
#include "ui/tickets/TicketStatus.h"

#include <algorithm>

#include "pipeline/WheelMarks.h"

namespace quorvex {

std::string TicketStatusText(const std::vector<std::pair<IssueNo, std::int64_t>>& issueCounts,
                             IssueNo shown, bool unwheeled) {
    if (issueCounts.empty()) return "日志表中没有号码";
    std::int64_t total = 0;
    for (const auto& [issue, count] : issueCounts) total += count;
    auto found = std::find_if(issueCounts.begin(), issueCounts.end(),
                              [shown](const auto& entry) { return entry.first == shown; });
    // A shown issue not in the list falls back to the first entry, and the unwheeled notice is
    // then left out because the issue shown does not match.
    if (found == issueCounts.end()) found = issueCounts.begin();
    std::string text =
        "第" + std::to_string(found->first) + "期：共 " + std::to_string(found->second) + " 注";
    if (unwheeled && found->first == shown)
        text += std::string("【") + kFilteredNotWheeledShort + ",请再按“过滤缩水”】";
    // Only with several issues is the table total added: counts of 5 and 7 with 102 shown give
    // 第102期：共 7 注(日志表共 2 期 12 注).
    if (issueCounts.size() > 1)
        text += "(日志表共 " + std::to_string(issueCounts.size()) + " 期 " + std::to_string(total) +
                " 注)";
    return text;
}

std::int64_t IssueTicketCount(const std::vector<std::pair<IssueNo, std::int64_t>>& issueCounts,
                              IssueNo issue) {
    const auto found = std::find_if(issueCounts.begin(), issueCounts.end(),
                                    [issue](const auto& entry) { return entry.first == issue; });
    return found == issueCounts.end() ? 0 : found->second;
}

}  // namespace quorvex
