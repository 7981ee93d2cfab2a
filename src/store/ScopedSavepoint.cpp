#include "store/ScopedSavepoint.h"

#include <sqlite3.h>

#include <utility>

namespace quorvex {

ScopedSavepoint::ScopedSavepoint(SQLite::Database& db, std::string name)
    : db_(db), name_(std::move(name)) {
    db_.exec("SAVEPOINT " + name_);
}

ScopedSavepoint::~ScopedSavepoint() {
    if (released_) return;
    try {
        db_.exec("ROLLBACK TO " + name_);
        db_.exec("RELEASE " + name_);
        return;
    } catch (...) {
        // The engine may already have rolled the whole transaction back after a failed
        // write; then there is nothing left to undo.
    }
    // Or the undo itself failed (a full disk can refuse it): then the whole transaction goes
    // at once, so neither half a step nor its journal outlives the failure while the player
    // reads about it.
    try {
        if (sqlite3_get_autocommit(db_.getHandle()) == 0) db_.exec("ROLLBACK");
    } catch (...) {
    }
}

void ScopedSavepoint::Release() {
    db_.exec("RELEASE " + name_);
    released_ = true;
}

}  // namespace quorvex
