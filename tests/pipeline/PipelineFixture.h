/*
 * Shared fixture for pipeline step tests: it extends StepFixture with a recording view, a
 * PipelineContext and helpers that seed and read back 日志表. The context is built from the inherited
 * db, recentDraws, caiPiao, dialogs and yield members and from `view`, so after a step runs
 * through `context` its phases, progress, tips, grid refreshes and beeps can be read from `view`.
 * AddTickets writes rows with every mark at 0, and Rows and StoredTickets read an issue back by
 * ascending ID for comparison.
 */
#pragma once

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pipeline/PipelineContext.h"
#include "support/StepFixture.h"

namespace quorvex::testing {

// Records each view call instead of drawing anything; BeginPhase keeps only the caption, and
// AdvancePhase is ignored.
class RecordingView final : public PipelineView {
  public:
    int maximum = 0;
    std::vector<int> progress;
    std::vector<std::string> tips;
    std::vector<bool> refreshes;  // emptyView of each refresh
    int beeps = 0;
    std::vector<std::string> phases;  // the captions of the phases begun

    void BeginPhase(const std::string& caption, std::int64_t) override {
        phases.push_back(caption);
    }
    void AdvancePhase(std::int64_t) override {}
    void SetProgressMaximum(int value) override { maximum = value; }
    void SetProgress(int value) override { progress.push_back(value); }
    void ShowTip(const std::string& text, bool) override { tips.push_back(text); }
    void RefreshTicketGrid(bool emptyView) override { refreshes.push_back(emptyView); }
    void Beep() override { ++beeps; }
};

// One row of 日志表 as the tests compare it.
struct LogRow {
    int id = 0;
    int serial = 0;
    TicketNumbers numbers{};
    int filterMark = 0;
    int wheelMark = 0;
    int pickMark = 0;
    int basicHits = 0;
    int specialHits = 0;

    // The defaulted equality compares every field, so comparing Rows before and after a step
    // catches any change to an ID, serial, number or mark.
    bool operator==(const LogRow&) const = default;
};

class PipelineFixture : public StepFixture {
  protected:
    RecordingView view;
    // `view` is declared before `context`, so it is constructed first and the context can safely
    // hold it.
    PipelineContext context{db, recentDraws, caiPiao, dialogs, yield, view};

    // Stores tickets for the issue with IDs from firstId and 序号 1.. , marks 0.
    void AddTickets(IssueNo issue, const std::vector<TicketNumbers>& tickets, int firstId = 1) {
        // Prepared once and rebound for each ticket; the five mark and hit columns are the literal
        // 0s in the SQL.
        SQLite::Statement insert(db,
                                 "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,"
                                 "号码5,号码6,号码7,过滤标记,缩水标记,精选标记,基本号中,特别号中) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,0,0,0,0,0)");
        // All rows go in through one transaction; if a bind or exec throws, the uncommitted
        // Transaction rolls back and no partial issue is left.
        SQLite::Transaction transaction(db);
        int serial = 0;
        for (const TicketNumbers& ticket : tickets) {
            insert.bind(1, firstId++);
            // Serials restart at 1 on every call whatever firstId is, so two calls for the same
            // issue repeat serials.
            insert.bind(2, ++serial);
            insert.bind(3, issue);
            // The seven numbers fill placeholders 4 to 10.
            for (int i = 0; i < 7; ++i) insert.bind(4 + i, ticket[i]);
            insert.exec();
            // The statement must be reset before it can run again with the next ticket's bindings.
            insert.reset();
        }
        transaction.commit();
    }

    // The issue's rows by ascending ID.
    std::vector<LogRow> Rows(IssueNo issue) {
        // IFNULL makes a NULL mark or hit count read as 0, so rows written without those columns
        // compare like fresh ones.
        SQLite::Statement query(db,
                                "SELECT ID,序号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
                                "IFNULL(过滤标记,0),IFNULL(缩水标记,0),IFNULL(精选标记,0),"
                                "IFNULL(基本号中,0),IFNULL(特别号中,0) FROM 日志表 WHERE 总期数=" +
                                    std::to_string(issue) + " ORDER BY ID");
        std::vector<LogRow> rows;
        while (query.executeStep()) {
            LogRow row;
            row.id = query.getColumn(0).getInt();
            row.serial = query.getColumn(1).getInt();
            for (int i = 0; i < 7; ++i) row.numbers[i] = query.getColumn(2 + i).getInt();
            row.filterMark = query.getColumn(9).getInt();
            row.wheelMark = query.getColumn(10).getInt();
            row.pickMark = query.getColumn(11).getInt();
            row.basicHits = query.getColumn(12).getInt();
            row.specialHits = query.getColumn(13).getInt();
            rows.push_back(row);
        }
        return rows;
    }

    // The issue's numbers by ascending ID, as the in-memory steps hold them.
    std::vector<CompactTicket> StoredTickets(IssueNo issue) {
        std::vector<CompactTicket> tickets;
        for (const LogRow& row : Rows(issue)) {
            CompactTicket ticket{};
            std::copy(row.numbers.begin(), row.numbers.end(), ticket.begin());
            tickets.push_back(ticket);
        }
        return tickets;
    }

    // Counts the rows of every issue, not only one.
    int RowCount() { return db.execAndGet("SELECT COUNT(*) FROM 日志表").getInt(); }
};

}  // namespace quorvex::testing
