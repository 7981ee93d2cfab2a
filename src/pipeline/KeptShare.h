#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>

#include "filters/FilterSettings.h"
#include "model/NumberZones.h"
#include "pipeline/PickPanel.h"

namespace quorvex {

// The tickets of a pick and those of them the ticked conditions keep for the coming issue,
// counted as the condition page's preview counts them. A pick of no number stands for all 35.
struct KeptShare {
    std::int64_t pickTickets = 0;
    std::int64_t keptTickets = 0;
    bool wholeGame = false;  // no number was picked: the tickets are all of 35
};

// Database errors are thrown.
KeptShare CountKeptShare(SQLite::Database& db, const PickPanel& pick, const FilterSettings& filters,
                         const NumberZones& zones);

}  // namespace quorvex
