#pragma once

#include <cstdint>

#include "pipeline/PipelineContext.h"

namespace quorvex {

// Whether the pick yields at least one ticket. When it does not and showMessage is set,
// the player is told to pick numbers first (message box and tip box).
bool CheckPickReady(PipelineContext& context, std::int32_t ticketCount, bool showMessage);

}  // namespace quorvex
