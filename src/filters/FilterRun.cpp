#include "filters/FilterRun.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "filters/ConditionCatalogue.h"
#include "filters/ConditionTest.h"
#include "filters/HistoryShortfall.h"
#include "model/StoredTicket.h"
#include "store/DiskFull.h"
#include "store/IdRangeWrite.h"
#include "store/IdSpan.h"
#include "store/RowPredicate.h"
#include "store/RowsById.h"
#include "store/ScopedSavepoint.h"
#include "store/StopCut.h"

namespace quorvex {

FilterRun::FilterRun(SQLite::Database& db, HistoryWindow& recentDraws, CaiPiao& caiPiao,
                     Dialogs& dialogs, Yield& yield, IssueNo issue, PhaseReport* phases)
    : db_(db),
      recentDraws_(recentDraws),
      caiPiao_(caiPiao),
      dialogs_(dialogs),
      yield_(yield),
      phases_(phases ? *phases : noPhases_),
      issue_(issue) {
    try {
        Load();
        loaded_ = true;
        issueRows_ = static_cast<std::int32_t>(rows_.size());
    } catch (const SQLite::Exception& failure) {
        rows_.clear();
        alive_.clear();
        // A stop abandons the read: nothing was written, and the caller says so.
        stopRequested_ = CutByStop(failure);
        if (!stopRequested_)
            dialogs_.ShowMessage("读取日志表时数据库出错,无法过滤！", MessageIcon::Error);
    }
}

void FilterRun::Load() {
    const StopCutsStatements cut(db_);
    const ScanSpan span = IdSpan(db_);
    phases_.BeginPhase({}, span.length);
    // Every row is visited anyway (nothing indexes 总期数): counting them here spares the
    // caller a count of the whole table, which the engine takes without serving the window.
    SQLite::Statement query(
        db_,
        "SELECT ID,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记,序号 "
        "FROM 日志表 ORDER BY ID");
    // Room for the rows up front (at most a full pick's worth, whatever the span): growing the
    // vector over a full pick copies it again and again with the window waiting.
    rows_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(span.length, kAllTickets)));
    alive_.reserve(rows_.capacity());
    auto cell = [&](int column) {
        const SQLite::Column value = query.getColumn(column);
        return value.isNull() ? kEmptyCell : value.getInt();
    };
    while (query.executeStep()) {
        ++tableRows_;
        TakeStop(db_, yield_);
        const SQLite::Column issue = query.getColumn(1);
        if (issue.isNull() || issue.getInt64() != issue_) continue;
        Row row;
        row.id = query.getColumn(0).getInt();
        for (int i = 0; i < kTicketSize; ++i)
            row.numbers[i] = CompactNumber(query.getColumn(2 + i).getInt());
        row.mark = row.storedMark = cell(9);
        row.serial = row.storedSerial = cell(10);
        if (!IsTicketRow(query, 2, 9)) damaged_.push_back(row.id);
        if (row.mark >= 0) alive_.push_back(static_cast<std::uint32_t>(rows_.size()));
        rows_.push_back(row);
        if (rows_.size() % kPhaseReportStep == 0)
            phases_.AdvancePhase(std::int64_t{row.id} - span.first);
    }
}

void FilterRun::DropDamagedRows() {
    const std::unordered_set<std::int32_t> damaged(damaged_.begin(), damaged_.end());
    std::vector<Row> rows;
    alive_.clear();
    for (const Row& row : rows_) {
        if (damaged.count(row.id) > 0) continue;
        if (row.mark >= 0) alive_.push_back(static_cast<std::uint32_t>(rows.size()));
        rows.push_back(row);
    }
    rows_.swap(rows);
    tableRows_ -= static_cast<std::int32_t>(damaged_.size());
    dropped_.insert(dropped_.end(), damaged_.begin(), damaged_.end());
    damaged_.clear();
}

std::int32_t FilterRun::RunFilterPass(int n) {
    if (!ConditionCatalogue::IsCondition(n) || alive_.empty() || failed_) return 0;
    std::optional<ConditionTest> test;
    try {
        test.emplace(db_, n);
        if (test->Kind() == ConditionKind::History) {
            const std::optional<int> loaded = LoadHistoryWindow(db_, recentDraws_, issue_);
            if (!loaded || *loaded == 0) {
                dialogs_.ShowMessage(HistoryShortfallText(n), MessageIcon::Information);
                return 0;
            }
            caiPiao_.curQS = issue_;
            caiPiao_.beginBit = 1;
            test->UseHistory(recentDraws_, *loaded);
        }
    } catch (const SQLite::Exception&) {
        failed_ = true;
        dialogs_.ShowMessage("读取过滤条件时数据库出错,本次过滤已全部撤销！", MessageIcon::Error);
        return 0;
    }

    passCut_ = false;
    std::int32_t kept = 0;
    std::vector<std::uint32_t> stillAlive;
    stillAlive.reserve(alive_.size());
    std::size_t visited = 0;
    while (visited < alive_.size()) {
        Row& row = rows_[alive_[visited]];
        if (test->Passes(row.numbers)) {
            row.mark = 1;
            row.serial = ++kept;
            stillAlive.push_back(alive_[visited]);
        } else {
            row.mark = -1;
        }
        ++visited;
        if (yield_.Pump()) {
            stopRequested_ = true;
            passCut_ = visited < alive_.size();
            break;
        }
    }
    if (test->Kind() == ConditionKind::History) {
        // The shared window and CaiPiao end as if each ticket had been measured through
        // them: row 0 holds the last ticket measured.
        TicketNumbers last{};
        const Row& row = rows_[alive_[visited - 1]];
        for (int i = 0; i < kTicketSize; ++i) last[i] = row.numbers[i];
        recentDraws_.SetRow(0, last);
        caiPiao_.SetHistoryRcord(recentDraws_);
    }
    stillAlive.insert(stillAlive.end(), alive_.begin() + static_cast<std::ptrdiff_t>(visited),
                      alive_.end());
    alive_.swap(stillAlive);
    yield_.Pump();
    return kept;
}

bool FilterRun::Finish(bool deleteRejected) {
    if (!loaded_ || failed_) return false;
    try {
        Write(deleteRejected);
        if (deleteRejected)
            issueRows_ = static_cast<std::int32_t>(std::count_if(
                rows_.begin(), rows_.end(),
                [](const Row& row) { return row.mark >= 0 || row.mark == kEmptyCell; }));
    } catch (const SQLite::Exception& failure) {
        if (CutByStop(failure)) {
            stopRequested_ = true;
            return false;
        }
        dialogs_.ShowMessage(
            "写入过滤结果时数据库出错,本次过滤已全部撤销！" + DiskFullLine(db_, failure),
            MessageIcon::Error);
        return false;
    }
    return true;
}

void FilterRun::Write(bool deleteRejected) {
    phases_.BeginPhase("正在写入过滤结果。。。。。。", static_cast<std::int64_t>(rows_.size()));
    ScopedSavepoint run(db_, "filter_run");
    // A stop pressed while the marks are written undoes them all (the commit itself goes
    // through); one the caller already knew of when it chose to write does not.
    std::optional<StopCutsStatements> cut;
    if (!stopRequested_) cut.emplace(db_);
    SQLite::Statement update(db_, "UPDATE 日志表 SET 过滤标记=?,序号=? WHERE ID=?");
    SQLite::Statement erase(db_, "DELETE FROM 日志表 WHERE ID=?");
    for (std::int32_t id : dropped_) {
        erase.bind(1, id);
        erase.exec();
        erase.reset();
    }
    const auto rejected = [deleteRejected](const Row& row) {
        return deleteRejected && row.mark < 0 && row.mark != kEmptyCell;
    };
    std::int64_t visited = 0;
    for (const Row& row : rows_) {
        if (++visited % kPhaseReportStep == 0) phases_.AdvancePhase(visited);
        TakeStop(db_, yield_);
        if (rejected(row) || (row.mark == row.storedMark && row.serial == row.storedSerial))
            continue;
        update.bind(1, row.mark);
        if (row.serial == kEmptyCell)
            update.bind(2);
        else
            update.bind(2, row.serial);
        update.bind(3, row.id);
        update.exec();
        update.reset();
    }
    // The rejected go in one pass over the issue, range by range: a statement per row costs
    // more than the engine's whole pass. The rows come in ascending ID, as they were read.
    if (deleteRejected) {
        RowsById<Row> byId(rows_);
        const RowPredicate isRejected(db_, [&](std::int64_t id) {
            const std::size_t at = byId.Find(id);
            return at < rows_.size() && rejected(rows_[at]);
        });
        WriteByIdRanges(
            db_, yield_, "DELETE FROM 日志表",
            "总期数=" + std::to_string(issue_) + " AND " + RowPredicate::kFunction + "(ID)");
    }
    TakeStop(db_, yield_);
    cut.reset();
    run.Release();
}

}  // namespace quorvex
