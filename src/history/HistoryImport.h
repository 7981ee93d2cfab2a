#pragma once

#include <SQLiteCpp/Database.h>

#include <string>
#include <vector>

#include "history/HistoryContext.h"
#include "history/HistoryFile.h"
#include "history/StoreDraws.h"

namespace quorvex {

// What importing a history file would do to the stored history.
struct HistoryImportPlan {
    int newDraws = 0;        // issues not stored yet
    int changedDraws = 0;    // stored issues whose numbers the file gives otherwise
    int unchangedDraws = 0;  // stored issues the file gives with the same numbers
    // Stored draws after an imported one that count it among their previous draws, so
    // they are measured again, as saving the whole history in issue order would measure.
    int remeasuredDraws = 0;
    std::vector<SkippedLine> skipped;
    // What is stored, in ascending issue order: the new and changed draws and the stored
    // draws measured again, these with their stored numbers.
    std::vector<Draw> toStore;
    // Not empty when nothing may be imported (a damaged stored issue): why, for the player.
    std::string refusal;

    bool ChangesHistory() const { return refusal.empty() && newDraws + changedDraws > 0; }
};

// Compares the file's draws with the stored history. Throws when it cannot be read.
HistoryImportPlan PlanHistoryImport(SQLite::Database& db, const HistoryFileDraws& file);

struct HistoryImportResult {
    bool stored = false;
    std::string message;  // what the player is told
};

// Stores the plan's draws with their statistics as one transaction (StoreDraws): all of
// them or, after any failure, none. The grid is disabled meanwhile. Afterwards the distribution is
// rebuilt and the grid shown in record mode. Never throws.
HistoryImportResult ImportHistory(HistoryContext& context, SQLite::Database& distribution,
                                  const HistoryImportPlan& plan,
                                  const StoreDrawsProgressReport& progress = {}) noexcept;

}  // namespace quorvex
