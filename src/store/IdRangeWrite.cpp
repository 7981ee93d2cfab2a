#include "store/IdRangeWrite.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "store/IdSpan.h"
#include "store/ScopedSavepoint.h"
#include "store/StopCut.h"

namespace quorvex {

namespace {

using Clock = std::chrono::steady_clock;

// A range is fitted to take about this long, the time held input may wait for it.
constexpr auto kRangeTime = std::chrono::milliseconds(40);
// The first range: a few milliseconds of deleting on any machine. A range grows at most
// fourfold from one to the next, so a few dense rows after sparse ones cannot make it huge.
constexpr std::int64_t kFirstRangeIds = 8192;
constexpr std::int64_t kSmallestRangeIds = 1024;
constexpr std::int64_t kGrowth = 4;

std::int64_t FittedRange(std::int64_t ids, Clock::duration took) {
    const auto tookNs = std::max<std::int64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(took).count(), 1);
    const std::int64_t wantedNs = std::chrono::nanoseconds(kRangeTime).count();
    const double fitted = static_cast<double>(ids) * static_cast<double>(wantedNs) /
                          static_cast<double>(tookNs);
    return static_cast<std::int64_t>(std::clamp(fitted, static_cast<double>(kSmallestRangeIds),
                                                 static_cast<double>(ids * kGrowth)));
}

}  // namespace

void WriteByIdRanges(SQLite::Database& db, Yield& yield, const std::string& head,
                     const std::string& where) {
    const ScanSpan span = IdSpan(db);
    if (span.length == 0) return;
    ScopedSavepoint all(db, "id_ranges");
    SQLite::Statement range(
        db, head + " WHERE " + (where.empty() ? std::string() : "(" + where + ") AND ") +
                "ID>=? AND ID<?");
    const std::int64_t end = span.first + span.length;
    std::int64_t ids = kFirstRangeIds;
    for (std::int64_t from = span.first; from < end;) {
        const std::int64_t to = std::min(end, from + ids);
        const Clock::time_point start = Clock::now();
        range.bind(1, from);
        range.bind(2, to);
        range.exec();
        range.reset();
        ids = FittedRange(ids, Clock::now() - start);
        from = to;
        if (yield.Pump() && StopCutsStatements::Active(db)) {
            // As the engine ends a write it interrupts: the whole transaction goes at once,
            // the journal played back, where undoing the savepoints one by one would restore
            // every page in the cache only to write it out again.
            if (sqlite3_get_autocommit(db.getHandle()) == 0) db.exec("ROLLBACK");
            throw SQLite::Exception("已停止", SQLITE_INTERRUPT);
        }
    }
    all.Release();
}

}  // namespace quorvex
