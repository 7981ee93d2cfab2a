#pragma once

#include <SQLiteCpp/Database.h>

#include <stdexcept>

#include "model/NumberZones.h"
#include "seams/Yield.h"

namespace quorvex {

// Saves the zones into 号码特性 (a failed save is ignored: the recount goes on with the letters
// in memory), then rewrites 自定义区间I..III of every 历史记录 row with the number of its eight
// numbers, the special number included, whose custom letter is "A", "B" or "C". The save and
// the recount are one transaction, so the stored zones and the columns counted from them never
// disagree; database errors are thrown with neither kept.
void RecountCustomZoneHistory(SQLite::Database& db, const NumberZones& zones, Yield& yield);

// 号码特性 could not take the zones (it lacks rows, or the write failed).
class CustomZonesNotSaved : public std::runtime_error {
  public:
    CustomZonesNotSaved() : std::runtime_error("号码特性未能保存") {}
};

// The same, all or nothing for a player who changed the zones on purpose: a failed save
// throws CustomZonesNotSaved, and any failure leaves 号码特性 and 历史记录 as they were.
void SaveCustomZonesWithHistory(SQLite::Database& db, const NumberZones& zones, Yield& yield);

}  // namespace quorvex
