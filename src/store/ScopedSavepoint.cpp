#include "store/ScopedSavepoint.h"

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
    } catch (...) {
        // The engine may already have rolled the whole transaction back after a failed
        // write; then there is nothing left to undo.
    }
}

void ScopedSavepoint::Release() {
    db_.exec("RELEASE " + name_);
    released_ = true;
}

}  // namespace quorvex
