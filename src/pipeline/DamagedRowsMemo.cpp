#include "pipeline/DamagedRowsMemo.h"

namespace quorvex {

namespace {

std::int64_t DataVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA data_version").getInt64();
}

}  // namespace

bool DamagedRowsMemo::Current(SQLite::Database& db) {
    if (connection_ == db.getHandle() && dataVersion_ == DataVersion(db)) return true;
    connection_ = nullptr;
    kept_.clear();
    return false;
}

bool DamagedRowsMemo::Kept(SQLite::Database& db, std::optional<IssueNo> issue,
                           std::int64_t damaged) {
    if (!Current(db)) return false;
    const auto found = kept_.find(issue);
    // A different count means other rows, so the question is put again.
    return found != kept_.end() && found->second == damaged;
}

void DamagedRowsMemo::NoteKept(SQLite::Database& db, std::optional<IssueNo> issue,
                               std::int64_t damaged) {
    if (!Current(db)) {
        connection_ = db.getHandle();
        dataVersion_ = DataVersion(db);
    }
    kept_[issue] = damaged;
}

}  // namespace quorvex
