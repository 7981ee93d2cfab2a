#pragma once

#include <SQLiteCpp/Database.h>

#include <string>
#include <vector>

#include "history/HistoryContext.h"
#include "history/HistoryFile.h"
#include "history/StoreDraws.h"

namespace quorvex {

// Issues first..last, both included.
struct IssueSpan {
    IssueNo first = 0;
    IssueNo last = 0;
    bool operator==(const IssueSpan&) const = default;
};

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
    // The issues the history would lack between an imported draw and the stored or imported
    // draw next to it in the same year (the issue's digits but the last three), lowest first:
    // most often what a refused line held.
    std::vector<IssueSpan> missing;
    // Set by the caller once the player has said to import a file whose lines are mostly
    // refused (MostLinesRefused); ImportHistory refuses such a file until then.
    bool refusedLinesConfirmed = false;

    int DrawsRead() const { return newDraws + changedDraws + unchangedDraws; }
    bool ChangesHistory() const { return refusal.empty() && newDraws + changedDraws > 0; }
    // More lines refused than draws read: the file may be something else altogether, or
    // read wrongly, so it is imported only when the player confirms.
    bool MostLinesRefused() const { return static_cast<int>(skipped.size()) > DrawsRead(); }
};

// "文件中有 N 行有误,多于能读出的 M 期开奖数据,可能不是开奖历史数据", for the question before
// such an import and for the refusal without an answer.
std::string MostLinesRefusedStatement(const HistoryImportPlan& plan);

// The missing issues named as the entry row names an issue: "第 2006012 期、第 2006015 至
// 2006017 期", the first few spans only, with their count ("…等 5 处,共 9 期").
std::string MissingIssuesText(const std::vector<IssueSpan>& missing);

// Compares the file's draws with the stored history. Throws when it cannot be read.
HistoryImportPlan PlanHistoryImport(SQLite::Database& db, const HistoryFileDraws& file);

struct HistoryImportResult {
    bool stored = false;
    std::string message;  // what the player is told
};

// Stores the plan's draws with their statistics as one transaction (StoreDraws): all of
// them or, after any failure, none. The grid is disabled meanwhile. Afterwards the distribution is
// rebuilt and the grid shown in record mode, and the message names the issues left missing.
// Stores nothing for a file whose lines are mostly refused unless the player confirmed it.
// Never throws.
HistoryImportResult ImportHistory(HistoryContext& context, SQLite::Database& distribution,
                                  const HistoryImportPlan& plan,
                                  const StoreDrawsProgressReport& progress = {}) noexcept;

}  // namespace quorvex
