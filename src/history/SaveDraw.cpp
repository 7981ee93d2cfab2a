/*
 * Stores a draw's row and then its statistics under one savepoint. SaveDraw nests that step,
 * followed by recomputing the later draws, inside an outer savepoint, so each step reads what the
 * one before wrote. A throw anywhere becomes false, with the grid in record mode.
 */
#include "history/SaveDraw.h"

#include <SQLiteCpp/Statement.h>

#include <stdexcept>
#include <string>

#include "history/DrawStatistics.h"
#include "store/LatestIssue.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {

namespace {

bool IsStored(SQLite::Database& db, IssueNo issue) {
    // True when at least one row of 历史记录 has this issue.
    SQLite::Statement lookup(db, "select * from 历史记录 where 总期数=" + std::to_string(issue));
    return lookup.executeStep();
}

// The numbers go in the statement's first eight places, the issue in the ninth.
void BindDraw(SQLite::Statement& statement, IssueNo issue, const DrawNumbers& numbers) {
    for (int i = 0; i < kDrawNumberCount; ++i) statement.bind(i + 1, numbers[i]);
    statement.bind(kDrawNumberCount + 1, issue);
}

void StoreDrawRow(SQLite::Database& db, IssueNo issue, const DrawNumbers& numbers) {
    // Both statements take eight numbers and then the issue, so BindDraw fills either one; each
    // marks 已完成 'Y'.
    SQLite::Statement store(
        db, IsStored(db, issue)
                ? "UPDATE 历史记录 SET 号码1=?,号码2=?,号码3=?,号码4=?,号码5=?,号码6=?,号码7=?,"
                  "特别号=?,已完成='Y' WHERE 总期数=?"
                : "INSERT INTO 历史记录 (号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号,"
                  "总期数,已完成) VALUES (?,?,?,?,?,?,?,?,?,'Y')");
    BindDraw(store, issue, numbers);
    store.exec();
}

}  // namespace

void SaveDrawInTransaction(HistoryContext& context, IssueNo issue, const DrawNumbers& numbers) {
    // Checked before any write, so the refusal leaves nothing to undo.
    if (issue > kHighestIssue)
        throw std::out_of_range("issue " + std::to_string(issue) + " has no next issue");
    ScopedSavepoint savepoint(context.db, "save_draw");
    StoreDrawRow(context.db, issue, numbers);
    ComputeDrawStatistics(context, issue, issue);
    savepoint.Release();
}

bool SaveDraw(HistoryContext& context, IssueNo issue, const DrawNumbers& numbers) noexcept {
    try {
        context.grid.ReloadHistoryGrid();
        {
            ScopedSavepoint savepoint(context.db, "save_draw_and_later");
            SaveDrawInTransaction(context, issue, numbers);
            // Runs after the new row and its statistics are in, so the later draws count it among
            // their previous ones.
            RecomputeDrawsAfter(context, issue);
            savepoint.Release();
        }
        context.grid.ReloadHistoryGrid();
        return true;
    } catch (...) {
        context.grid.ShowHistoryGrid(HistoryGridMode::Record);
        return false;
    }
}

}  // namespace quorvex
