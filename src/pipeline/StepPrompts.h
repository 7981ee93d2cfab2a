#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "model/Numbers.h"
#include "pipeline/IssueRange.h"
#include "seams/Dialogs.h"

namespace quorvex {

// The window's prompts for the values a step's request leaves open, each answer read once
// into the request's typed value.

// The leading number of the answer, rounded half to even; 0 when cancelled or no number.
IssueNo AskIssue(Dialogs& dialogs, IssueNo offered);
std::int32_t AskCount(Dialogs& dialogs);
// nullopt when cancelled, or out of 1..kLongestBudgetSeconds (the player is told).
std::optional<std::chrono::seconds> AskBudget(Dialogs& dialogs);
// Offers the range given; nullopt when cancelled or no range (the player is told).
std::optional<IssueRange> AskRange(Dialogs& dialogs, const std::optional<IssueRange>& offered);

}  // namespace quorvex
