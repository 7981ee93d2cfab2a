/*
 * Binds a C++ predicate to an SQL function through a thread-local pointer. Each RowPredicate saves
 * the pointer it replaces and restores it on destruction, so nested predicates unwind in order.
 */
#include "store/RowPredicate.h"

#include <sqlite3.h>

#include <utility>

#include "store/SqlFunction.h"

namespace quorvex {

namespace {

thread_local const std::function<bool(std::int64_t)>* current = nullptr;

void Answer(sqlite3_context* result, int, sqlite3_value** arguments) {
    sqlite3_result_int(result, current && (*current)(sqlite3_value_int64(arguments[0])) ? 1 : 0);
}

}  // namespace

RowPredicate::RowPredicate(SQLite::Database& db, std::function<bool(std::int64_t)> holds)
    : holds_(std::move(holds)), outer_(current) {
    DeclareSqlFunction(db, kFunction, 1, Answer);
    current = &holds_;
}

RowPredicate::~RowPredicate() {
    current = outer_;
}

}  // namespace quorvex
