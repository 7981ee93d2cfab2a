#pragma once

#include <SQLiteCpp/Database.h>

#include "history/HistoryGridHooks.h"
#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "model/NumberZones.h"
#include "seams/Yield.h"

namespace quorvex {

// The main window's state that storing draws works on, lent for the length of one call.
struct HistoryContext {
    SQLite::Database& db;  // the main connection
    HistoryWindow& recentDraws;
    CaiPiao& caiPiao;
    const NumberZones& zones;
    Yield& yield;
    HistoryGridHooks& grid;
};

}  // namespace quorvex
