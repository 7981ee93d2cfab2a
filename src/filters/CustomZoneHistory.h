#pragma once

#include <SQLiteCpp/Database.h>

#include "model/NumberZones.h"
#include "seams/Yield.h"

namespace quorvex {

// Saves the zones into 号码特性 (a failed save is ignored: the recount goes on with the letters
// in memory), then rewrites 自定义区间I..III of every 历史记录 row with the number of its eight
// numbers, the special number included, whose custom letter is "A", "B" or "C". One
// transaction; database errors are thrown with nothing of the recount kept.
void RecountCustomZoneHistory(SQLite::Database& db, const NumberZones& zones, Yield& yield);

}  // namespace quorvex
