#pragma once

#include <SQLiteCpp/Database.h>

#include "pipeline/PickPanel.h"

namespace quorvex {

// Flags the numbers the last analysis rates unlikely (the two lowest and the highest
// 开出机率, the leaders by 最近五期开出次数 and by 最近十期开出次数 in 分析表) and repaints the
// unpicked numbers: flagged ones grey, the others plain.
void RefreshLowChanceFlags(SQLite::Database& db, PickPanel& pick);

}  // namespace quorvex
