/*
 * Creates a database file with the delivered schema inside the object's own TempFolder, then opens
 * it read-write. InsertDraw adds one completed draw row.
 */
#include "support/TestDatabase.h"

#include <SQLiteCpp/Statement.h>

#include "store/DeliveredSchema.h"

namespace quorvex::testing {

// folder_ is declared before file_, so the folder exists when the path is built. db_ is destroyed
// before the folder is removed.
TestDatabase::TestDatabase() : file_(folder_ / "lottery.db") {
    CreateDeliveredDatabase(file_);
    db_ = std::make_unique<SQLite::Database>(file_, SQLite::OPEN_READWRITE);
}

void InsertDraw(SQLite::Database& db, std::int32_t issue, const std::array<int, 7>& basic,
                int special) {
    SQLite::Statement insert(
        db,
        "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
        "特别号,已完成) VALUES (?,?,?,?,?,?,?,?,?,'Y')");
    insert.bind(1, issue);
    // Parameter 1 is the issue, parameters 2 to 8 are the seven numbers and parameter 9 is the
    // special number.
    for (int i = 0; i < 7; ++i) insert.bind(i + 2, basic[i]);
    insert.bind(9, special);
    insert.exec();
}

}  // namespace quorvex::testing
