#include "filters/CustomZoneHistory.h"

#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <vector>

#include "filters/CustomZoneCounts.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {
namespace {

constexpr int kDrawNumberColumns = 8;  // 号码1..号码7 and 特别号

// Custom zone of every number; index 0 and anything outside 1..35 (an empty cell) belong
// to no zone.
std::array<int, kHighestNumber + 1> CustomZoneOfNumbers(const NumberZones& zones) {
    std::array<int, kHighestNumber + 1> zoneOf{};
    zoneOf.fill(kNoCustomZoneIndex);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) zoneOf[n] = CustomZoneOf(zones, n);
    return zoneOf;
}

enum class FailedSave { Ignored, Thrown };

// The save inside the recount's transaction: a kill or failure between the two would leave
// the columns counted from other zones than the stored ones, and nothing counts them again
// until the window shows the history.
void SaveAndRecount(SQLite::Database& db, const NumberZones& zones, Yield& yield,
                    FailedSave failedSave) {
    ScopedSavepoint savepoint(db, "recount_custom_zones");
    if (!SaveNumberZones(db, zones) && failedSave == FailedSave::Thrown)
        throw CustomZonesNotSaved();
    const std::array<int, kHighestNumber + 1> zoneOf = CustomZoneOfNumbers(zones);

    struct DrawCounts {
        std::int64_t issue;
        std::array<int, kCustomZoneCount> counts;
    };
    // Read first, write afterwards: no row is updated under a running scan of its table.
    std::vector<DrawCounts> history;
    SQLite::Statement draws(db,
                            "select 总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 "
                            "from 历史记录 order by 总期数 asc");
    while (draws.executeStep()) {
        DrawCounts draw{draws.getColumn(0).getInt64(), {}};
        for (int column = 1; column <= kDrawNumberColumns; ++column) {
            const int number = draws.getColumn(column).getInt();
            if (number < kLowestNumber || number > kHighestNumber) continue;
            if (zoneOf[number] != kNoCustomZoneIndex) ++draw.counts[zoneOf[number]];
        }
        history.push_back(draw);
    }

    SQLite::Statement update(
        db, "update 历史记录 set 自定义区间I=?,自定义区间II=?,自定义区间III=? where 总期数=?");
    for (const DrawCounts& draw : history) {
        for (int z = 0; z < kCustomZoneCount; ++z) update.bind(z + 1, draw.counts[z]);
        update.bind(kCustomZoneCount + 1, draw.issue);
        update.exec();
        update.reset();
        yield.Pump();
    }
    savepoint.Release();
}

}  // namespace

void RecountCustomZoneHistory(SQLite::Database& db, const NumberZones& zones, Yield& yield) {
    // A failed save leaves the stored letters behind the panel; the history still follows
    // the letters in memory, which are what the player sees.
    SaveAndRecount(db, zones, yield, FailedSave::Ignored);
}

void SaveCustomZonesWithHistory(SQLite::Database& db, const NumberZones& zones, Yield& yield) {
    SaveAndRecount(db, zones, yield, FailedSave::Thrown);
}

}  // namespace quorvex
