/*
 * Implements the CliTest fixture. It runs quorvex-cli against the fixture's own data folder. It
 * also fills that folder's database directly, through the program's first-start and draw-saving
 * code, so tests can begin from stored draws without going through the CLI. The helpers that write
 * call SetUpFolder first, and it sets the folder up only if no database is there yet.
 */
#include "CliFixture.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "history/HistoryContext.h"
#include "history/SaveDraw.h"
#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "model/NumberZones.h"
#include "store/Connections.h"
#include "store/DataFolder.h"

namespace quorvex::testing {

// The arguments are taken by value so --data-dir can be put in front without changing the caller's
// list.
CliResult CliTest::Cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-dir", folder_.string()});
    return RunCli(arguments);
}

// --json goes last, after the command's own words.
nlohmann::json CliTest::CliJson(std::vector<std::string> arguments) const {
    arguments.push_back("--json");
    const CliResult result = Cli(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    try {
        return nlohmann::json::parse(result.out);
    } catch (const nlohmann::json::exception& e) {
        // A parse failure becomes a test failure that shows the raw output, and the call returns a
        // null JSON value so the test can go on.
        ADD_FAILURE() << e.what() << "\n" << result.out;
        return {};
    }
}

void CliTest::SetUpFolder() {
    // An existing database file is taken as a sign that the folder is set up, whether by an
    // earlier helper or by a CLI run.
    if (std::filesystem::exists(paths().database)) return;
    InitialiseNewDataFolder(paths(), settings_);
}

void CliTest::StoreDraw(IssueNo issue, const DrawNumbers& numbers) {
    SetUpFolder();
    const auto db = OpenDatabase();
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    NumberZones zones;
    // The folder's stored zones are loaded before saving, so the zone columns SaveDraw stores
    // follow the zones currently set.
    LoadNumberZones(*db, zones);
    NoYield yield;
    NoHistoryGrid grid;
    HistoryContext context{*db, recentDraws, caiPiao, zones, yield, grid};
    ASSERT_TRUE(SaveDraw(context, issue, numbers));
}

void CliTest::StoreDraws(IssueNo first, int count) {
    // The fixed seed 7 gives the same draws on every run. Each issue shuffles 1 to kHighestNumber
    // and keeps the first kDrawNumberCount, so a draw's numbers are always distinct.
    std::mt19937 random(7);
    for (IssueNo issue = first; issue < first + count; ++issue) {
        std::array<std::int32_t, kHighestNumber> pool{};
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), random);
        DrawNumbers numbers{};
        std::copy_n(pool.begin(), kDrawNumberCount, numbers.begin());
        StoreDraw(issue, numbers);
    }
}

std::unique_ptr<SQLite::Database> CliTest::OpenDatabase() const {
    return OpenMainConnection(BuildDbConnectionString(paths()));
}

// Opens a fresh connection for each query and reads the first column of the first row as an int.
int CliTest::Count(const std::string& sql) const {
    return OpenDatabase()->execAndGet(sql).getInt();
}

}  // namespace quorvex::testing
