#pragma once

#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/HistoryContext.h"
#include "support/TestDatabase.h"

namespace quorvex::testing {

// Records what the core asked of the grid, one line per call.
class RecordingGrid : public HistoryGridHooks {
  public:
    std::vector<std::string> calls;

    void ReloadHistoryGrid() override { calls.push_back("reload"); }
    void ShowHistoryGrid(HistoryGridMode mode) override {
        calls.push_back(mode == HistoryGridMode::Record ? "show record" : "show chart");
    }
    void SetHistoryGridEnabled(bool enabled) override {
        calls.push_back(enabled ? "enable" : "disable");
    }
};

// The main window's state over a delivered database, as the history page lends it.
struct HistoryTestState {
    TestDatabase database;
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    NumberZones zones;
    NoYield yield;
    RecordingGrid grid;
    HistoryContext context{database.db(), recentDraws, caiPiao, zones, yield, grid};

    HistoryTestState() {
        LoadNumberZones(database.db(), zones);
        // Durability is not under test; syncing each of hundreds of saves to disk is slow.
        database.db().exec("PRAGMA synchronous=OFF");
    }

    SQLite::Database& db() { return database.db(); }

    // A draw (01..07, special 08) under an issue outside 1..2147483646, as a hand edit or
    // another tool may store it.
    void StoreDamagedDraw(std::int64_t issue) {
        SQLite::Statement insert(db(),
                                 "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,"
                                 "号码7,特别号,已完成) VALUES (?,1,2,3,4,5,6,7,8,'Y')");
        insert.bind(1, issue);
        insert.exec();
    }

    // 号码1..7 and 特别号 of a stored draw.
    std::optional<std::array<int, 8>> Numbers(std::int32_t issue) {
        SQLite::Statement query(
            db(),
            "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 FROM 历史记录 "
            "WHERE 总期数=?");
        query.bind(1, issue);
        if (!query.executeStep()) return std::nullopt;
        std::array<int, 8> numbers{};
        for (int i = 0; i < 8; ++i) numbers[i] = query.getColumn(i).getInt();
        return numbers;
    }

    // 和值 跨度 奇数 AC值 邻号 重号 温度值 连号 区间A..D 自定义区间I..III, then 已完成.
    std::pair<std::array<int, 15>, std::string> Statistics(std::int32_t issue) {
        SQLite::Statement query(
            db(),
            "SELECT 和值,跨度,奇数,AC值,邻号,重号,温度值,连号,区间A,区间B,区间C,"
            "区间D,自定义区间I,自定义区间II,自定义区间III,已完成 FROM 历史记录 "
            "WHERE 总期数=?");
        query.bind(1, issue);
        std::pair<std::array<int, 15>, std::string> row{};
        if (!query.executeStep()) return row;
        for (int i = 0; i < 15; ++i) row.first[i] = query.getColumn(i).getInt();
        row.second = query.getColumn(15).getString();
        return row;
    }

    // Every row of 历史记录 as text, to show that a failed step changed nothing.
    std::vector<std::string> HistoryDump() {
        SQLite::Statement query(db(), "SELECT * FROM 历史记录 ORDER BY 总期数 ASC");
        std::vector<std::string> rows;
        while (query.executeStep()) {
            std::string row;
            for (int i = 0; i < query.getColumnCount(); ++i)
                row +=
                    (query.getColumn(i).isNull() ? "null" : query.getColumn(i).getString()) + "|";
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace quorvex::testing
