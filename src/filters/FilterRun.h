#pragma once

#include <SQLiteCpp/Database.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "model/Numbers.h"
#include "seams/Dialogs.h"
#include "seams/PhaseReport.h"
#include "seams/Yield.h"

namespace quorvex {

// One filter run over the tickets of an issue: the passes 1..15 work on a copy of the
// issue's rows held in memory, and Finish writes the marks back at once, so the table
// holds either the state before the run or the state after it, never a mixture.
class FilterRun {
  public:
    // Loads the issue's rows. A database failure tells the player; the run then holds no
    // ticket (Loaded() false) and writes nothing. phases, when given, hears how far the
    // loading and the writing got.
    FilterRun(SQLite::Database& db, HistoryWindow& recentDraws, CaiPiao& caiPiao, Dialogs& dialogs,
              Yield& yield, IssueNo issue, PhaseReport* phases = nullptr);

    bool Loaded() const { return loaded_; }
    // The rows of the whole table (all issues) when the run loaded the issue's.
    std::int32_t TableRows() const { return tableRows_; }

    // The filter pass of condition n (1..15) over the tickets still alive (过滤标记 >= 0):
    // kept tickets get 过滤标记 1 and 序号 1, 2, ... in stored order, rejected ones -1 with
    // their old 序号. Returns the number kept; 0 for n outside 1..15. A stop ends the pass
    // after the ticket in hand.
    std::int32_t RunFilterPass(int n);

    // The rows of the issue that are no ticket (see IsTicketRow), found while loading.
    std::int64_t DamagedRows() const { return static_cast<std::int64_t>(damaged_.size()); }
    // Takes the damaged rows out of the run; Finish deletes them with its writes.
    void DropDamagedRows();

    // Whether the player pressed Stop while this run read, filtered or wrote. A stop while it
    // read leaves it with no ticket (Loaded() false), one while it wrote undoes the writing.
    bool StopRequested() const { return stopRequested_; }
    // Whether the last pass ended at a stop before its last ticket.
    bool PassCutShort() const { return passCut_; }
    // The issue's rows as the table holds them: those read, until Finish deletes the rejected.
    std::int32_t IssueRows() const { return issueRows_; }

    // Writes every changed 过滤标记 and 序号 in one transaction; with deleteRejected the
    // issue's rows with 过滤标记 < 0 are deleted instead. Returns false after telling the
    // player when the database fails, and without a word when a stop is pressed meanwhile;
    // either leaves the table as before the run.
    bool Finish(bool deleteRejected);

  private:
    // The cell value that stands for an empty (null) 过滤标记 or 序号: never alive, never
    // deleted, never written back.
    static constexpr std::int32_t kEmptyCell = INT32_MIN;

    struct Row {
        std::int32_t id = 0;
        std::int32_t mark = 0;    // 过滤标记
        std::int32_t serial = 0;  // 序号
        std::int32_t storedMark = 0;
        std::int32_t storedSerial = 0;
        CompactTicket numbers{};
    };

    void Load();
    void Write(bool deleteRejected);

    SQLite::Database& db_;
    HistoryWindow& recentDraws_;
    CaiPiao& caiPiao_;
    Dialogs& dialogs_;
    Yield& yield_;
    NoPhaseReport noPhases_;
    PhaseReport& phases_;
    IssueNo issue_;
    bool loaded_ = false;
    std::int32_t tableRows_ = 0;
    bool stopRequested_ = false;
    bool passCut_ = false;
    std::int32_t issueRows_ = 0;
    bool failed_ = false;  // a pass could not read its settings: the run writes nothing
    std::vector<Row> rows_;
    std::vector<std::uint32_t> alive_;   // positions in rows_ of the tickets with 过滤标记 >= 0
    std::vector<std::int32_t> damaged_;  // IDs of the damaged rows among rows_
    std::vector<std::int32_t> dropped_;  // IDs of the damaged rows Finish deletes
};

}  // namespace quorvex
