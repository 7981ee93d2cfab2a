#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>
#include <string>

#include "store/DataPaths.h"

namespace quorvex {

// The connections the main window holds for its whole life.
struct DataConnections {
    std::string dbConnectionString;  // kept for every component that opens the database
    std::unique_ptr<SQLite::Database> main;
    std::filesystem::path distributionPath;
    std::string distributionConnectionString;
    std::unique_ptr<SQLite::Database> distribution;
};

// An SQLite URI naming the database file of the data folder, opened read-write and
// never created: "file://" + the percent-encoded absolute path + "?mode=rw".
std::string BuildDbConnectionString(const DataPaths& paths);

// Opens a connection from a connection string made by BuildDbConnectionString (or the
// distribution equivalent). Throws SQLite::Exception when the file is missing or damaged.
std::unique_ptr<SQLite::Database> OpenMainConnection(const std::string& connectionString);

// Closes every connection; never throws and never reports.
void CloseDataConnections(DataConnections& connections) noexcept;

}  // namespace quorvex
