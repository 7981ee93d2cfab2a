#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/Numbers.h"

namespace quorvex {

// The ticket page's status line: the issue shown and its tickets, and the whole table's when
// it holds several issues. issueCounts: every issue of 日志表 with its ticket count.
// unwheeled: the issue shown was filtered and not wheeled, though a wheel was asked for.
std::string TicketStatusText(const std::vector<std::pair<IssueNo, std::int64_t>>& issueCounts,
                             IssueNo shown, bool unwheeled = false);

// The issue's ticket count among issueCounts; 0 for an issue not there.
std::int64_t IssueTicketCount(const std::vector<std::pair<IssueNo, std::int64_t>>& issueCounts,
                              IssueNo issue);

}  // namespace quorvex
