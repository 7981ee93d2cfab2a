#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>

#include "model/Numbers.h"
#include "pipeline/IssueRange.h"

namespace quorvex {

// The smaller wheel's time to look: offered, and the longest either front end takes.
inline constexpr std::int64_t kDefaultBudgetSeconds = 30;
inline constexpr std::int64_t kLongestBudgetSeconds = 24 * 60 * 60;

// What each step of the ticket page works on. A value left empty is asked of the player when
// the step comes to it, and the answer read once into the same value (the window's prompts);
// the command line gives every value. The issue a step reads from the grid is given.

// "初始化...": the issue the pick's tickets are written for.
struct GenerateRequest {
    std::optional<IssueNo> issue;
};

// "过滤缩水": the issue filtered and wheeled; the prompt offers the grid's issue.
struct FilterRequest {
    std::optional<IssueNo> issue;
};

// "精选号码": how many of the issue's tickets to keep.
struct PickBestRequest {
    IssueNo issue = 0;
    std::optional<std::int32_t> count;
};

// "导出...": the workbook written; empty, the player chooses it.
struct ExportRequest {
    std::optional<std::filesystem::path> file;
};

// "删除": every issue's tickets, once the player confirms.
struct DeleteRequest {};

// "开奖核对": the issue's tickets against its draw.
struct CheckRequest {
    IssueNo issue = 0;
};

// "优化缩水": the wheeled issue and how long to look for fewer tickets.
struct OptimizeRequest {
    IssueNo issue = 0;
    std::optional<std::chrono::seconds> budget;
};

// "多期核对": the issue's tickets against the stored draws of a range.
struct RangeCheckRequest {
    IssueNo issue = 0;
    std::optional<IssueRange> range;
};

using StepRequest = std::variant<GenerateRequest, FilterRequest, PickBestRequest, ExportRequest,
                                 DeleteRequest, CheckRequest, OptimizeRequest, RangeCheckRequest>;

}  // namespace quorvex
