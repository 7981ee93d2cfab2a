/*
 * Builds the test of one filter condition. Conditions 5..7 are history conditions, 9 onward are
 * zone conditions and the others are plain. Each test reads its allowed values from its own 参数表
 * block into a bitset. Zone tests take per-number weights from 号码特性, or from NumberZones through
 * UseZones. History tests recompute their weights from each history window given to UseHistory.
 * BackTest calls UseHistory for every draw before it measures that draw.
 */
#include "filters/ConditionTest.h"

#include <SQLiteCpp/Statement.h>

#include <string>

#include "filters/ConditionCatalogue.h"

namespace quorvex {
namespace {

constexpr int kFirstHistoryCondition = 5;  // 邻号, 重号, 温度值
constexpr int kLastHistoryCondition = 7;
constexpr int kFirstZoneCondition = 9;  // 区间(01-09) .. 自定义区间III
constexpr int kFirstCustomZoneCondition = 13;
constexpr int kNeighbourCondition = 5;
constexpr int kRepeatCondition = 6;
constexpr int kTemperatureCondition = 7;

}  // namespace

ConditionKind KindOf(int n) {
    // Conditions 1..4 and 8 fall through to Plain.
    if (n >= kFirstHistoryCondition && n <= kLastHistoryCondition) return ConditionKind::History;
    if (n >= kFirstZoneCondition) return ConditionKind::Zone;
    return ConditionKind::Plain;
}

ConditionTest::ConditionTest(SQLite::Database& db, int n) : n_(n), kind_(KindOf(n)) {
    ConditionCatalogue::Entry(n);  // throws for a number outside 1..15
    SQLite::Statement setting(
        db, "SELECT 参数,值 FROM 参数表 WHERE 参数>=" + std::to_string(ParamKey(n, 0)) +
                " AND 参数<" + std::to_string(ParamKey(n, kValuesPerCondition)));
    while (setting.executeStep())
        if (setting.getColumn(1).getInt() > 0)
            allowed_.set(static_cast<std::size_t>(setting.getColumn(0).getInt() - ParamKey(n, 0)));
    if (kind_ != ConditionKind::Zone) return;

    const bool custom = n >= kFirstCustomZoneCondition;
    // Conditions 9..12 map to letters 'A' onward in 所属区间, and 13..15 map to 'A'..'C' in 所属自定义区间.
    // For example, condition 10 tests 'B' in the base zone column.
    const std::string letter(
        1, static_cast<char>('A' + n - (custom ? kFirstCustomZoneCondition : kFirstZoneCondition)));
    // The first row of a number decides; a number without a row lies in no zone.
    std::array<bool, kNumberValues> seen{};
    SQLite::Statement letters(db, "SELECT 号码,所属区间,所属自定义区间 FROM 号码特性");
    while (letters.executeStep()) {
        const int number = letters.getColumn(0).getInt();
        // Numbers outside the weights' range are skipped, and so are later rows of a number
        // already seen.
        if (number < 0 || number >= kNumberValues || seen[number]) continue;
        seen[number] = true;
        const SQLite::Column column = letters.getColumn(custom ? 2 : 1);
        weights_[number] = !column.isNull() && column.getString() == letter ? 1 : 0;
    }
}

void ConditionTest::UseHistory(const HistoryWindow& recentDraws, int loadedDraws) {
    if (kind_ != ConditionKind::History) return;
    // Weights are reset for each window, so counts from an earlier draw do not carry over.
    weights_.fill(0);
    // Counts number x once, however often it stands in the row.
    auto mark = [&](int x, std::array<bool, kNumberValues>& marked) {
        if (x < 0 || x >= kNumberValues || marked[x]) return;
        marked[x] = true;
        ++weights_[x];
    };
    if (n_ == kTemperatureCondition) {
        // Temperature counts, for each number, how many of rows 1 to min(loadedDraws, kRows - 1)
        // contain it. A number found in rows 1 and 3 gets weight 2.
        for (int b = 1; b <= loadedDraws && b < HistoryWindow::kRows; ++b) {
            std::array<bool, kNumberValues> inRow{};
            for (int m = 1; m <= HistoryWindow::kColumns; ++m) mark(recentDraws(b, m), inRow);
        }
        return;
    }
    std::array<bool, kNumberValues> counted{};
    for (int m = 1; m <= HistoryWindow::kColumns; ++m) {
        const int d = recentDraws(1, m);
        // For the repeat condition, each number of the previous draw, row 1, gets weight 1.
        if (n_ == kRepeatCondition) {
            mark(d, counted);
        } else {
            // Next to a number of the previous draw; an empty cell reads 0, so 01 lies next
            // to it.
            mark(d - 1, counted);
            // Both sides of every previous number are marked, so 12 marks 11 and 13. A number next
            // to two previous numbers still counts once.
            mark(d + 1, counted);
        }
    }
}

void ConditionTest::UseZones(const NumberZones& zones) {
    if (kind_ != ConditionKind::Zone) return;
    const bool custom = n_ >= kFirstCustomZoneCondition;
    const std::string letter(
        1,
        static_cast<char>('A' + n_ - (custom ? kFirstCustomZoneCondition : kFirstZoneCondition)));
    weights_.fill(0);
    // Only numbers kLowestNumber..kHighestNumber are set. These weights replace the ones read from
    // 号码特性.
    for (int x = kLowestNumber; x <= kHighestNumber; ++x) {
        weights_[x] =
            zones(x, custom ? NumberZones::kCustomZone : NumberZones::kBaseZone) == letter ? 1 : 0;
    }
}

}  // namespace quorvex
