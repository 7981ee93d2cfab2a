/*
 * Builds a new database from the delivered schema text under a ".new" sibling name, in one
 * transaction, and renames it into place only once committed.
 */
#include "store/DeliveredSchema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <stdexcept>

#include "store/DeliveredSchemaText.h"

namespace quorvex {

std::string_view DeliveredSchemaSql() {
    return kDeliveredSchemaSql;
}

void CreateDeliveredDatabase(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (fs::exists(path)) throw std::runtime_error("database already exists: " + path.string());

    fs::path building = path;
    building += ".new";
    // A ".new" file left by an earlier failed build is removed first, so the build starts on an
    // empty file.
    fs::remove(building);
    try {
        SQLite::Database db(building, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction transaction(db);
        db.exec(std::string(DeliveredSchemaSql()));
        transaction.commit();
    } catch (...) {
        fs::remove(building);
        throw;
    }
    fs::rename(building, path);
}

}  // namespace quorvex
