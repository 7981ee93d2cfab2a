#pragma once

#include <cstdint>

#include "model/Numbers.h"
#include "pipeline/PickPanel.h"
#include "pipeline/PipelineContext.h"

namespace quorvex {

// Writes every ticket of the pick for the issue into 日志表 in lexicographic order and
// returns the issue's row count afterwards. Asks whether older rows of the issue are to be
// deleted. Returns 0 doing nothing when issue <= 0 or the pick is empty. A stop keeps the
// rows written so far (a lexicographic prefix); a database failure undoes the whole run,
// tells the player, and returns the issue's row count as it was before.
std::int32_t GenerateTickets(PipelineContext& context, IssueNo issue, const PickPanel& pick);

}  // namespace quorvex
