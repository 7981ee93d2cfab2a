/*
 * Steps through kTicketOrderKeys, which has no ORDER BY, a slice at a time. While rows arrive
 * ascending by (issue, serial, ID) it keeps only IDs and per-issue counts. At the first row out of
 * order it starts again from the first row, keeping full keys, and TakeOrder sorts them. Marks are
 * gathered for every row either way.
 */
#include "ui/tickets/TicketOrderReader.h"

#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <limits>

#include "ui/tickets/TicketGridQueries.h"

namespace quorvex {

namespace {

// NULL issue or serial sorts before any stored value, as NULLs do in an ascending SQLite ORDER BY.
constexpr std::int32_t kNullSortsFirst = std::numeric_limits<std::int32_t>::min();

sqlite3_stmt* Prepare(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    // The plain sqlite3 interface reads a full pick in a third of the time the wrapper's
    // column objects take.
    if (sqlite3_prepare_v2(db, kTicketOrderKeys, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw SQLite::Exception(db, sqlite3_errcode(db));
    }
    return raw;
}

}  // namespace

TicketOrderReader::TicketOrderReader(SQLite::Database& db)
    : db_(db.getHandle()),
      rows_(Prepare(db.getHandle()), sqlite3_finalize),
      previous_(kNullSortsFirst, kNullSortsFirst, 0) {}

TicketOrderReader::Key TicketOrderReader::CurrentKey() const {
    const auto value = [this](int c) {
        return sqlite3_column_type(rows_.get(), c) == SQLITE_NULL
                   ? kNullSortsFirst
                   : sqlite3_column_int(rows_.get(), c);
    };
    // (issue, serial, ID); the ID breaks ties, so no two keys are equal.
    return {value(1), value(2), sqlite3_column_int(rows_.get(), 0)};
}

void TicketOrderReader::AddMarks(std::int32_t issue) {
    const auto mark = [this](int c) -> std::optional<std::int64_t> {
        if (sqlite3_column_type(rows_.get(), c) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_int64(rows_.get(), c);
    };
    marks_.Add(issue, mark(3), mark(4));
}

void TicketOrderReader::CountIssue(std::int32_t issue) {
    // Counts runs of one issue; correct because IDs are added in sorted order on both paths.
    if (issueCounts_.empty() || issueCounts_.back().first != issue)
        issueCounts_.emplace_back(issue, 0);
    ++issueCounts_.back().second;
}

bool TicketOrderReader::Read(std::int64_t rows) {
    // True when the rows are done; false when this slice's budget is used, including the row that
    // forced a restart.
    for (std::int64_t r = 0; r < rows; ++r) {
        const int step = sqlite3_step(rows_.get());
        if (step == SQLITE_DONE) return true;
        if (step != SQLITE_ROW) throw SQLite::Exception(db_, step);
        const Key key = CurrentKey();
        // Marks added before a restart are cleared with marks_ below and gathered again on the
        // reread.
        AddMarks(std::get<0>(key));
        if (!ordered_) {
            keys_.push_back(key);
        } else if (key < previous_) {
            // Out of order: every row is read again from the first, with its key.
            ordered_ = false;
            keys_.reserve(ids_.size());
            issueCounts_.clear();
            marks_ = {};
            ids_.clear();
            ids_.shrink_to_fit();
            // Restarts at the first row; the keyed path then collects all rows.
            sqlite3_reset(rows_.get());
        } else {
            previous_ = key;
            ids_.push_back(std::get<2>(key));
            CountIssue(std::get<0>(key));
        }
    }
    return false;
}

std::vector<std::int32_t> TicketOrderReader::TakeOrder() {
    if (!ordered_) {
        // E.g. keys (2006042,1,7) and (2006041,3,9) sort 2006041 first.
        std::sort(keys_.begin(), keys_.end());
        ids_.reserve(keys_.size());
        for (const Key& key : keys_) {
            ids_.push_back(std::get<2>(key));
            CountIssue(std::get<0>(key));
        }
        keys_.clear();
    }
    return std::move(ids_);
}

}  // namespace quorvex
