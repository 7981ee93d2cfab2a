/*
 * SQLite leaves autocommit mode while a transaction is open.
 */
#include "store/WriteInProgress.h"

#include <sqlite3.h>

namespace quorvex {

bool WriteInProgress(SQLite::Database& db) {
    return sqlite3_get_autocommit(db.getHandle()) == 0;
}

}  // namespace quorvex
