/*
 * Tallies per issue whether any row lacks a filter mark or a wheel mark. An issue whose every row
 * is filtered and some row unwheeled is reported, and such issues are named in the start notice.
 */
#include "pipeline/WheelMarks.h"

namespace quorvex {

void WheelMarks::Add(IssueNo issue, std::optional<std::int64_t> filterMark,
                     std::optional<std::int64_t> wheelMark) {
    // Map nodes don't move when others are inserted, so last_ stays valid and a run of one issue
    // skips the lookup; the null check covers the first call, even for issue 0.
    if (last_ == nullptr || issue != lastIssue_) {
        last_ = &issues_[issue];
        lastIssue_ = issue;
    }
    // Marks below 1 count as missing, the same as an empty cell.
    if (!filterMark || *filterMark < 1) last_->unfiltered = true;
    if (!wheelMark || *wheelMark < 1) last_->unwheeled = true;
}

bool WheelMarks::FilteredNotWheeled(IssueNo issue) const {
    const auto found = issues_.find(issue);
    return found != issues_.end() && !found->second.unfiltered && found->second.unwheeled;
}

std::vector<IssueNo> WheelMarks::FilteredNotWheeled() const {
    std::vector<IssueNo> issues;
    // The map's order gives the issues ascending.
    for (const auto& [issue, tally] : issues_)
        if (!tally.unfiltered && tally.unwheeled) issues.push_back(issue);
    return issues;
}

std::string FilteredNotWheeledNotice(const std::vector<IssueNo>& issues) {
    if (issues.empty()) return {};
    std::string named;
    for (IssueNo issue : issues)
        named += (named.empty() ? "第" : "、第") + std::to_string(issue) + "期";
    return named +
           "的号码已经过滤,但还没有缩水(上次“过滤缩水”在缩水完成之前被停止或中断了)。"
           "\r\n\r\n请对该期再按一次“过滤缩水”,以得到缩水后的号码。";
}

}  // namespace quorvex
