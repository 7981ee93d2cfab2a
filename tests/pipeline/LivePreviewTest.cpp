/*
 * Checks that the live preview, computed from the database, the pick panel, the filter settings
 * and the zones, predicts exactly how many tickets the ticket page's "初始化..." and "过滤缩水" buttons
 * leave for the coming issue. Each setup gets its own PreviewCase with a fresh test database.
 * Prepare stores random draws and condition ranges; Preview runs ComputePreview with one and with
 * two threads; RunDriver presses both buttons through PipelineDriver and counts the resulting
 * rows. After the run, the preview's draw counts are also matched against a back-test over the
 * same recent draws.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "filters/BackTest.h"
#include "filters/ConditionStorage.h"
#include "filters/LivePreview.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/QuietDriverView.h"
#include "store/LatestIssue.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::FakeDialogs;
using testing::TestDatabase;

// Number of recent draws read by both the preview input and the back-test.
constexpr int kRecentDraws = 100;

// A condition page as a player might leave it before "初始化..." and "过滤缩水".
struct PageSetup {
    // Shown in the trace of a failing case.
    const char* name;
    std::vector<int> picked;
    std::vector<int> bankers;
    int draws = 12;  // stored before the coming issue
    // condition, lower, upper (replace) ...
    std::vector<std::array<int, 3>> ranges;
    // Conditions switched off in the filter settings; their stored ranges are left untouched.
    std::vector<int> unticked;
    std::vector<int> zoneI;  // members of custom zone I
};

// One database and page per setup.
struct PreviewCase {
    TestDatabase database_;
    HistoryWindow recentDraws_;
    CaiPiao caiPiao_;
    FakeDialogs dialogs_;
    NoYield yield_;
    PickPanel pick_;
    FilterSettings filters_;
    NumberZones zones_;

    // Zones are loaded from the database, so the page starts with the stored letters.
    PreviewCase() { LoadNumberZones(database_.db(), zones_); }

    // Each draw takes the first seven numbers of a fresh shuffle of 1..kHighestNumber as basic
    // numbers and the eighth as the special number, so all eight differ. Issues run upward from
    // 2010001.
    void StoreDraws(int count, std::mt19937& random) {
        std::vector<int> numbers(kHighestNumber);
        std::iota(numbers.begin(), numbers.end(), 1);
        for (int i = 0; i < count; ++i) {
            std::shuffle(numbers.begin(), numbers.end(), random);
            std::array<int, 7> basic{};
            std::copy_n(numbers.begin(), 7, basic.begin());
            testing::InsertDraw(database_.db(), 2010001 + i, basic, numbers[7]);
        }
    }

    void Prepare(const PageSetup& setup, std::mt19937& random) {
        StoreDraws(setup.draws, random);
        // Ranges are stored in the database in Replace mode, so the preview and the driver both
        // read them from there.
        for (const auto& [n, lower, upper] : setup.ranges)
            ASSERT_TRUE(
                SetConditionRange(database_.db(), n, lower, upper, RangeMode::Replace, yield_));
        for (int n : setup.unticked) filters_.SetTicked(n, false);
        for (int n : setup.zoneI) zones_(n, NumberZones::kCustomZone) = "A";
        for (int n : setup.picked) pick_.SetState(n, PickState::Picked);
        // Bankers are set after picks, so a number in both lists ends up as a banker.
        for (int n : setup.bankers) pick_.SetState(n, PickState::Banker);
        filters_.wheel = WheelOption::Bao7;
    }

    // Defaults to two threads; the test also runs one thread to check that the count does not
    // depend on threading.
    PreviewResult Preview(int threads = 2) {
        const PreviewInput input =
            ReadPreviewInput(database_.db(), pick_.PickedNumbers(), pick_.BankerNumbers(), filters_,
                             zones_, kRecentDraws);
        // Never set, so a missing result means the computation itself returned none; value_or
        // keeps the test running with an empty result.
        const std::atomic<bool> cancel{false};
        const std::optional<PreviewResult> result = ComputePreview(input, cancel, threads);
        EXPECT_TRUE(result);
        return result.value_or(PreviewResult{});
    }

    // "初始化..." and "过滤缩水" for the coming issue, as the ticket page runs them.
    int RunDriver() {
        // The coming issue is one past the latest stored draw and is given as the prompt answer
        // for each button.
        const std::string coming = std::to_string(LatestIssue(database_.db()) + 1);
        QuietDriverView view(0);
        PipelineDriver driver(database_.db(), recentDraws_, caiPiao_, dialogs_, yield_, view,
                              PipelineInputs{pick_, filters_, zones_});
        dialogs_.promptAnswers = {coming};
        driver.RunPipelineButton(PipelineButton::Generate);
        dialogs_.promptAnswers = {coming};
        driver.RunPipelineButton(PipelineButton::FilterAndWheel);
        // Only the coming issue's rows are counted.
        return database_.db()
            .execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 总期数=" + coming)
            .getInt();
    }
};

// Builds a random page from the shared generator; index decides whether any history is stored.
PageSetup RandomSetup(std::mt19937& random, int index) {
    PageSetup setup;
    setup.name = "random";
    std::vector<int> numbers(kHighestNumber);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    const int bankers = std::uniform_int_distribution<int>(0, 3)(random);
    // Bankers plus picks always total 7 to 14; for example, with 2 bankers the picks range from 5
    // to 12.
    const int picked = std::uniform_int_distribution<int>(7 - bankers, 14 - bankers)(random);
    setup.bankers.assign(numbers.begin(), numbers.begin() + bankers);
    setup.picked.assign(numbers.begin() + bankers, numbers.begin() + bankers + picked);
    // Every fourth setup (index 0, 4, 8) stores no draws, which covers the case without history.
    setup.draws = index % 4 == 0 ? 0 : std::uniform_int_distribution<int>(1, 30)(random);
    // Lowest and highest value each condition can take, indexed by condition number minus one.
    const std::array<std::array<int, 2>, kConditionCount> domains{{{28, 224},
                                                                   {6, 34},
                                                                   {0, 7},
                                                                   {6, 21},
                                                                   {0, 7},
                                                                   {0, 7},
                                                                   {0, 70},
                                                                   {0, 6},
                                                                   {0, 7},
                                                                   {0, 7},
                                                                   {0, 7},
                                                                   {0, 7},
                                                                   {0, 7},
                                                                   {0, 7},
                                                                   {0, 7}}};
    for (int n = 1; n <= kConditionCount; ++n) {
        // Each condition has an even chance of being switched off instead of given a range.
        if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
            setup.unticked.push_back(n);
            continue;
        }
        // Each end cut by up to a quarter of the domain, so that a fair share of tickets passes.
        const auto [low, high] = domains[n - 1];
        // For domain {28, 224}, for example, each cut is 0..49, so the lower end lands in 28..77
        // and the upper end in 175..224.
        std::uniform_int_distribution<int> cut(0, (high - low) / 4);
        setup.ranges.push_back({n, low + cut(random), high - cut(random)});
    }
    for (int n = 1; n <= kHighestNumber; ++n)
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) setup.zoneI.push_back(n);
    return setup;
}

TEST(LivePreviewTest, CountIsWhatGeneratingAndFilteringWithoutAWheelLeave) {
    // The fixed seed makes the random setups and draws the same on every run.
    std::mt19937 random(20261214);
    std::vector<PageSetup> setups = {
        {"ten picks, sum and odd",
         {1, 4, 8, 11, 15, 19, 23, 27, 30, 34},
         {},
         12,
         {{1, 100, 160}, {3, 2, 4}},
         {},
         {}},
        {"bankers, history conditions",
         {2, 6, 9, 13, 18, 22, 25, 31, 35},
         {5, 17},
         15,
         {{5, 0, 2}, {6, 0, 1}, {7, 5, 20}},
         {},
         {}},
        {"custom zone I",
         {3, 7, 10, 12, 14, 20, 26, 28, 33},
         {},
         5,
         {{13, 1, 2}},
         {1, 2},
         {3, 7, 10, 26}},
        {"no history: the run ends at the neighbour pass",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {},
         0,
         {{1, 30, 40}},
         {},
         {}},
        {"span, AC, consecutive",
         {1, 3, 5, 6, 7, 20, 21, 22, 30, 35, 9},
         {},
         3,
         {{2, 20, 30}, {4, 10, 15}, {8, 1, 2}},
         {},
         {}},
        {"eight bankers", {20}, {1, 2, 3, 4, 5, 6, 7, 8}, 3, {}, {}, {}},
        {"six numbers", {1, 2, 3, 4, 5}, {6}, 3, {}, {}, {}},
    };
    // Twelve random setups follow the hand-written ones.
    for (int i = 0; i < 12; ++i) setups.push_back(RandomSetup(random, i));
    for (std::size_t i = 0; i < setups.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << i << ": " << setups[i].name);
        // A fresh PreviewCase per setup keeps each setup's database separate.
        PreviewCase page;
        page.Prepare(setups[i], random);
        const PreviewResult preview = page.Preview();
        // One thread and two threads must give the same count.
        EXPECT_EQ(page.Preview(1).tickets, preview.tickets);
        EXPECT_EQ(preview.tickets, page.RunDriver());
        // The run saved the zones, so the back-test reads the same letters.
        const BackTestResult backTest =
            RunBackTest(page.database_.db(), page.filters_, kRecentDraws);
        // The draws that pass every ticked condition in the preview must equal the back-test's
        // count.
        EXPECT_EQ(preview.drawsPassed, backTest.passedAllTicked);
        EXPECT_EQ(preview.drawCount, backTest.DrawCount());
    }
}

}  // namespace
}  // namespace quorvex
