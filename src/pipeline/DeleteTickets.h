#pragma once

#include <cstdint>

#include "model/Numbers.h"
#include "pipeline/PipelineContext.h"

namespace quorvex {

// What the ticket page says once the tickets are deleted.
inline constexpr const char* kTicketsDeletedMessage = "删除记录完成！";

// Deletes the tickets of the issue (every ticket of every issue when issue is 0) and sets
// the ticket grid to its empty view. Returns 0. Throws SQLite::Exception on a database
// failure, deleting nothing.
std::int32_t DeleteTickets(PipelineContext& context, IssueNo issue);

}  // namespace quorvex
