#include "filters/FilterRun.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <string>

#include "filters/ConditionCatalogue.h"
#include "model/Features.h"
#include "store/DiskFull.h"
#include "store/IdSpan.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {

namespace {

constexpr int kFirstHistoryCondition = 5;  // 邻号, 重号, 温度值
constexpr int kLastHistoryCondition = 7;
constexpr int kFirstZoneCondition = 9;  // 区间(01-09) .. 自定义区间III
constexpr int kFirstCustomZoneCondition = 13;
constexpr int kValuesPerCondition = 1000;
constexpr int kNumberValues = 256;  // every value a loaded number can hold

bool IsHistoryCondition(int n) {
    return n >= kFirstHistoryCondition && n <= kLastHistoryCondition;
}
bool IsZoneCondition(int n) {
    return n >= kFirstZoneCondition;
}

const char* HistoryShortfallText(int n) {
    switch (n) {
        case 5:
            return "历史记录不足,邻号过滤失败！";
        case 6:
            return "历史记录不足,重号过滤失败！";
        default:
            return "历史记录不足,温度值过滤失败！";
    }
}

// The history and zone features are sums over the seven numbers of a per-number weight:
// whether the number lies next to / equals a number of the previous draw, in how many of
// the loaded draws it appears, whether it carries the zone letter.
using NumberWeights = std::array<std::int32_t, kNumberValues>;

// Number x counts for the neighbour pass when a number of the previous draw lies next to
// it; an empty cell reads 0, so 01 lies next to it.
NumberWeights HistoryWeights(const HistoryWindow& window, int n, int loadedDraws) {
    NumberWeights weights{};
    for (int x = 0; x < kNumberValues; ++x) {
        bool matches = false;
        for (int m = 1; m <= HistoryWindow::kColumns; ++m) {
            const int d = window(1, m);
            if (n == 5 && (d - 1 == x || d + 1 == x)) matches = true;
            if (n == 6 && d == x) matches = true;
        }
        weights[x] = matches ? 1 : 0;
        if (n == 7)
            for (int b = 1; b <= loadedDraws && b < HistoryWindow::kRows; ++b)
                for (int m = 1; m <= HistoryWindow::kColumns; ++m)
                    if (window(b, m) == x) {
                        ++weights[x];
                        break;
                    }
    }
    return weights;
}

}  // namespace

FilterRun::FilterRun(SQLite::Database& db, HistoryWindow& window, CaiPiao& caiPiao,
                     Dialogs& dialogs, Yield& yield, IssueNo issue, PhaseReport* phases)
    : db_(db),
      window_(window),
      caiPiao_(caiPiao),
      dialogs_(dialogs),
      yield_(yield),
      phases_(phases ? *phases : noPhases_),
      issue_(issue) {
    try {
        Load();
        loaded_ = true;
    } catch (const SQLite::Exception&) {
        rows_.clear();
        alive_.clear();
        dialogs_.ShowMessage("读取日志表时数据库出错,无法过滤！", MessageIcon::Error);
    }
}

void FilterRun::Load() {
    const ScanSpan span = IdSpan(db_);
    phases_.BeginPhase({}, span.length);
    // Every row is visited anyway (nothing indexes 总期数): counting them here spares the
    // caller a count of the whole table, which the engine takes without serving the window.
    SQLite::Statement query(
        db_,
        "SELECT ID,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记,序号 "
        "FROM 日志表 ORDER BY ID");
    auto cell = [&](int column) {
        const SQLite::Column value = query.getColumn(column);
        return value.isNull() ? kEmptyCell : value.getInt();
    };
    while (query.executeStep()) {
        ++tableRows_;
        // The passes take the stop; here the window only gets its turn.
        yield_.Pump();
        const SQLite::Column issue = query.getColumn(1);
        if (issue.isNull() || issue.getInt64() != issue_) continue;
        Row row;
        row.id = query.getColumn(0).getInt();
        for (int i = 0; i < kTicketSize; ++i)
            row.numbers[i] = CompactNumber(query.getColumn(2 + i).getInt());
        row.mark = row.storedMark = cell(9);
        row.serial = row.storedSerial = cell(10);
        if (row.mark >= 0) alive_.push_back(static_cast<std::uint32_t>(rows_.size()));
        rows_.push_back(row);
        if (rows_.size() % kPhaseReportStep == 0)
            phases_.AdvancePhase(std::int64_t{row.id} - span.first);
    }
}

std::vector<bool> FilterRun::AllowedValues(int n) {
    std::vector<bool> allowed(kValuesPerCondition, false);
    SQLite::Statement query(
        db_, "SELECT 参数,值 FROM 参数表 WHERE 参数>=" + std::to_string(ParamKey(n, 0)) +
                 " AND 参数<" + std::to_string(ParamKey(n, kValuesPerCondition)));
    while (query.executeStep())
        if (query.getColumn(1).getInt() > 0)
            allowed[query.getColumn(0).getInt() - ParamKey(n, 0)] = true;
    return allowed;
}

FilterRun::NumberWeights FilterRun::ZoneWeights(int n) {
    const bool custom = n >= kFirstCustomZoneCondition;
    const std::string letter(
        1, static_cast<char>('A' + n - (custom ? kFirstCustomZoneCondition : kFirstZoneCondition)));
    // The first row of a number decides; a number without a row lies in no zone.
    std::array<bool, kNumberValues> seen{};
    NumberWeights weights{};
    SQLite::Statement query(db_, "SELECT 号码,所属区间,所属自定义区间 FROM 号码特性");
    while (query.executeStep()) {
        const int number = query.getColumn(0).getInt();
        if (number < 0 || number >= kNumberValues || seen[number]) continue;
        seen[number] = true;
        const SQLite::Column column = query.getColumn(custom ? 2 : 1);
        weights[number] = !column.isNull() && column.getString() == letter ? 1 : 0;
    }
    return weights;
}

std::int32_t FilterRun::RunFilterPass(int n) {
    if (!ConditionCatalogue::IsCondition(n) || alive_.empty() || failed_) return 0;
    std::vector<bool> allowed;
    NumberWeights weights{};
    try {
        allowed = AllowedValues(n);
        if (IsHistoryCondition(n)) {
            const std::optional<int> loaded = LoadHistoryWindow(db_, window_, issue_);
            if (!loaded || *loaded == 0) {
                dialogs_.ShowMessage(HistoryShortfallText(n), MessageIcon::Information);
                return 0;
            }
            caiPiao_.curQS = issue_;
            caiPiao_.beginBit = 1;
            weights = HistoryWeights(window_, n, *loaded);
        } else if (IsZoneCondition(n)) {
            weights = ZoneWeights(n);
        }
    } catch (const SQLite::Exception&) {
        failed_ = true;
        dialogs_.ShowMessage("读取过滤条件时数据库出错,本次过滤已全部撤销！", MessageIcon::Error);
        return 0;
    }

    const bool plain = !IsHistoryCondition(n) && !IsZoneCondition(n);
    auto featureOf = [&](const Row& row) {
        if (!plain) {
            std::int32_t v = 0;
            for (std::uint8_t number : row.numbers) v += weights[number];
            return v;
        }
        TicketNumbers x{};
        for (int i = 0; i < kTicketSize; ++i) x[i] = row.numbers[i];
        switch (n) {
            case 1:
                return TicketSum(x);
            case 2:
                return TicketSpan(x);
            case 3:
                return TicketOddCount(x);
            case 4:
                return TicketAcValue(x);
            default:
                return TicketConsecutiveCount(x);
        }
    };

    std::int32_t kept = 0;
    std::vector<std::uint32_t> stillAlive;
    stillAlive.reserve(alive_.size());
    std::size_t visited = 0;
    while (visited < alive_.size()) {
        Row& row = rows_[alive_[visited]];
        const std::int32_t v = featureOf(row);
        if (v >= 0 && v < kValuesPerCondition && allowed[v]) {
            row.mark = 1;
            row.serial = ++kept;
            stillAlive.push_back(alive_[visited]);
        } else {
            row.mark = -1;
        }
        ++visited;
        if (yield_.Pump()) {
            stopRequested_ = true;
            break;
        }
    }
    if (IsHistoryCondition(n)) {
        // The shared window and CaiPiao end as if each ticket had been measured through
        // them: row 0 holds the last ticket measured.
        TicketNumbers last{};
        const Row& row = rows_[alive_[visited - 1]];
        for (int i = 0; i < kTicketSize; ++i) last[i] = row.numbers[i];
        window_.SetRow(0, last);
        caiPiao_.SetHistoryRcord(window_);
    }
    stillAlive.insert(stillAlive.end(), alive_.begin() + static_cast<std::ptrdiff_t>(visited),
                      alive_.end());
    alive_.swap(stillAlive);
    return kept;
}

bool FilterRun::Finish(bool deleteRejected) {
    if (!loaded_ || failed_) return false;
    try {
        Write(deleteRejected);
    } catch (const SQLite::Exception& failure) {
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
    SQLite::Statement update(db_, "UPDATE 日志表 SET 过滤标记=?,序号=? WHERE ID=?");
    SQLite::Statement erase(db_, "DELETE FROM 日志表 WHERE ID=?");
    std::int64_t visited = 0;
    for (const Row& row : rows_) {
        if (++visited % kPhaseReportStep == 0) phases_.AdvancePhase(visited);
        yield_.Pump();
        if (deleteRejected && row.mark < 0 && row.mark != kEmptyCell) {
            erase.bind(1, row.id);
            erase.exec();
            erase.reset();
        } else if (row.mark != row.storedMark || row.serial != row.storedSerial) {
            update.bind(1, row.mark);
            if (row.serial == kEmptyCell)
                update.bind(2);
            else
                update.bind(2, row.serial);
            update.bind(3, row.id);
            update.exec();
            update.reset();
        }
    }
    run.Release();
}

}  // namespace quorvex
