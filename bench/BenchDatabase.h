#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "BenchSupport.h"
#include "filters/ConditionCatalogue.h"
#include "store/Connections.h"
#include "store/DeliveredSchema.h"
#include "store/SqliteUri.h"

namespace quorvex::bench {

// A delivered database in a folder of its own under the temporary directory, opened as the
// program opens it (default rollback journal) and removed with the folder at the end.
class BenchDatabase {
  public:
    explicit BenchDatabase(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("quorvex_bench_" + name + "_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder_);
        CreateDeliveredDatabase(folder_ / "lottery.db");
        db_ = OpenMainConnection(SqliteFileUri(folder_ / "lottery.db", "rw"));
    }
    ~BenchDatabase() {
        db_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    SQLite::Database& db() { return *db_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<SQLite::Database> db_;
};

// Stores count completed draws of random numbers (always the same ones) with the issues
// firstIssue, firstIssue + 1, ..., in one transaction; no statistics.
inline void StoreRandomDraws(SQLite::Database& db, IssueNo firstIssue, int count) {
    std::mt19937 random(42);
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db,
                             "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,"
                             "号码7,特别号,已完成) VALUES (?,?,?,?,?,?,?,?,?,'Y')");
    for (IssueNo issue = firstIssue; issue < firstIssue + count; ++issue) {
        const DrawNumbers numbers = RandomDraw(random);
        insert.bind(1, issue);
        for (int i = 0; i < kDrawNumberCount; ++i) insert.bind(i + 2, numbers[i]);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

// The condition settings of the full-pick runs: the suggested range of every condition, the
// sum narrowed so that about a tenth of the full pick survives the fifteen passes.
inline void StoreNarrowSettings(SQLite::Database& db) {
    for (int n = 1; n <= kConditionCount; ++n) {
        const int low = n == 1 ? 122 : ConditionCatalogue::SuggestedLower(n);
        const int high = n == 1 ? 130 : ConditionCatalogue::SuggestedUpper(n);
        db.exec("UPDATE 参数表 SET 值=(参数 BETWEEN " + std::to_string(ParamKey(n, low)) + " AND " +
                std::to_string(ParamKey(n, high)) + ") WHERE 参数/1000=" + std::to_string(n));
    }
}

}  // namespace quorvex::bench
