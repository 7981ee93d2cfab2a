#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

namespace quorvex {

// Makes a group of writes all-or-nothing, inside or outside a caller's transaction.
// Unlike SQLite::Savepoint of the installed SQLiteCpp, abandoning it also releases the
// savepoint, so an outermost one never leaves a transaction open after a failure.
class ScopedSavepoint {
  public:
    ScopedSavepoint(SQLite::Database& db, std::string name);
    ~ScopedSavepoint();
    ScopedSavepoint(const ScopedSavepoint&) = delete;
    ScopedSavepoint& operator=(const ScopedSavepoint&) = delete;

    // Keeps the writes (commits them when no outer transaction is open).
    void Release();

  private:
    SQLite::Database& db_;
    std::string name_;
    bool released_ = false;
};

}  // namespace quorvex
