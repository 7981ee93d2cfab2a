#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CliRun.h"
#include "history/DrawNumbers.h"
#include "model/Numbers.h"
#include "store/DataPaths.h"
#include "store/Settings.h"
#include "support/TempFolder.h"

namespace quorvex::testing {

// A data folder of its own for quorvex-cli, with draws stored the way the window stores them.
class CliTest : public ::testing::Test {
  protected:
    // quorvex-cli --data-dir <folder> arguments...
    CliResult Cli(std::vector<std::string> arguments) const;
    // The same with --json; expects exit status 0 and one JSON document on standard output.
    nlohmann::json CliJson(std::vector<std::string> arguments) const;

    // Sets the folder up as a first start does, unless that has happened.
    void SetUpFolder();
    // Stores the draw with its statistics, as the entry row's "手工更新" does.
    void StoreDraw(IssueNo issue, const DrawNumbers& numbers);
    // Stores count draws of fixed random numbers from first on.
    void StoreDraws(IssueNo first, int count);
    std::unique_ptr<SQLite::Database> OpenDatabase() const;
    int Count(const std::string& sql) const;

    const std::filesystem::path& folder() const { return folder_; }
    const Settings& settings() const { return settings_; }
    DataPaths paths() const { return DataPaths::In(folder_, settings_); }

  private:
    static std::filesystem::path MadeFolder(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        return folder;
    }

    TempFolder temp_;
    // There and empty, as a folder the player made: the first command sets it up.
    std::filesystem::path folder_ = MadeFolder(temp_ / "data");
    Settings settings_;
};

}  // namespace quorvex::testing
