/*
 * Tests ComputeStatisticChart and its helpers on draws whose numbers and statistics are computed
 * from the issue number, so each expected value is rebuilt without the counting code. AddDraws
 * stores draws with their 15 statistic columns and records the issues in stored_; Chart fetches
 * one chart by index; ExpectLastDrawsPlotted checks the per-draw line charts (index 2 up) and
 * ExpectHotCold the hot/cold bar chart. The cases cover short and long histories, the jump of
 * issue numbers at a new year, empty history, a NULL statistic, the highest storable issue and
 * damaged issue numbers.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "analysis/ChartData.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

// Seven distinct numbers that change from issue to issue.
std::array<int, 7> NumbersOf(IssueNo issue) {
    std::array<int, 7> numbers{};
    // Offsets 5j for j = 0..6 differ by less than 35, so the seven numbers are distinct. For
    // 2006001: 2006001 % 35 = 11 and 2006 % 7 = 4, so a base of 15 gives 16, 21, 26, 31, 1, 6 and
    // 11.
    for (int j = 0; j < 7; ++j) numbers[j] = (issue % 35 + 5 * j + issue / 1000 % 7) % 35 + 1;
    return numbers;
}

// In chart order: column k feeds chart 2 + k.
constexpr const char* kStatisticColumns[] = {
    "和值",  "跨度",  "奇数",  "AC值",  "邻号",        "重号",         "温度值",       "连号",
    "区间A", "区间B", "区间C", "区间D", "自定义区间I", "自定义区间II", "自定义区间III"};

// The statistic of chart 2 + k for a draw: distinct per column and per issue.
int StatisticOf(IssueNo issue, int k) {
    // k stays below 20, so values never collide; 2006042 with k = 3 gives 42 * 20 + 3 = 843.
    return issue % 1000 * 20 + k;
}

class ChartDataTest : public ::testing::Test {
  protected:
    ChartDataTest() {
        WriteNumberLabels(recent_);
        WriteNumberLabels(omission_);
    }

    void AddDraws(IssueNo first, IssueNo last) {
        // One transaction for a whole batch of inserts and updates.
        SQLite::Transaction batch(data_.db());
        for (IssueNo issue = first; issue <= last; ++issue) {
            data_.AddDraw(issue, NumbersOf(issue), 35);
            for (int k = 0; k < 15; ++k) {
                SQLite::Statement set(data_.db(), std::string("UPDATE 历史记录 SET ") +
                                                      kStatisticColumns[k] + "=? WHERE 总期数=?");
                set.bind(1, StatisticOf(issue, k));
                set.bind(2, issue);
                set.exec();
            }
            stored_.push_back(issue);
        }
        batch.commit();
    }

    ChartData Chart(int index) {
        // A missing chart fails the test and yields a default ChartData, whose empty rows the
        // callers' size checks then catch.
        const auto chart = ComputeStatisticChart(data_.db(), index, recent_, omission_);
        EXPECT_TRUE(chart.has_value()) << index;
        return chart.value_or(ChartData{});
    }

    // The per-draw rows a player should see: the newest stored draws at the right end.
    void ExpectLastDrawsPlotted(int lastStored) {
        // Rows before the last shown ones must be blank; row r holds stored_[size - (kPerDrawRows
        // - r)], so the last row is the newest draw. With 30 draws, rows 0..19 are blank and row
        // 20 holds 2006001.
        const int shown = std::min(lastStored, kPerDrawRows);
        for (int index = 2; index < kChartOptionCount; ++index) {
            const ChartData chart = Chart(index);
            ASSERT_EQ(chart.rows.size(), 50u);
            for (int row = 0; row < kPerDrawRows - shown; ++row) {
                EXPECT_EQ(chart.rows[row].label, "") << index << " row " << row + 1;
                EXPECT_FALSE(chart.rows[row].value.has_value()) << index << " row " << row + 1;
            }
            for (int row = kPerDrawRows - shown; row < kPerDrawRows; ++row) {
                const IssueNo issue = stored_[stored_.size() - (kPerDrawRows - row)];
                EXPECT_EQ(chart.rows[row].label, std::to_string(issue) + "期") << index;
                EXPECT_EQ(chart.rows[row].value, StatisticOf(issue, index - 2)) << index;
            }
        }
    }

    // Counted from the fixture's own draws, independently of the counting code.
    std::map<int, int> AppearancesIn(const std::vector<IssueNo>& issues) {
        // Counts every number over the given issues straight from NumbersOf.
        std::map<int, int> counts;
        for (IssueNo issue : issues) {
            for (int n : NumbersOf(issue)) ++counts[n];
        }
        return counts;
    }

    void ExpectHotCold(const std::map<int, int>& expected) {
        const ChartData chart = Chart(kHotColdChart);
        ASSERT_EQ(chart.rows.size(), 35u);
        for (int n = 1; n <= 35; ++n) {
            EXPECT_EQ(chart.rows[n - 1].label, TwoDigits(n) + "->");
            const auto found = expected.find(n);
            EXPECT_EQ(chart.rows[n - 1].value, found == expected.end() ? 0 : found->second) << n;
        }
    }

    TestDatabase data_;
    PerNumberTable recent_;
    PerNumberTable omission_;
    std::vector<IssueNo> stored_;
};

// The window would start at 2006042, after every stored draw, so no number is counted; the
// omission title names the next issue, 2006031.
TEST_F(ChartDataTest, ThirtyDrawsFillTheLastThirtyRowsAndCountNothingHot) {
    AddDraws(2006001, 2006030);
    ExpectLastDrawsPlotted(30);
    // The hot/cold window starts 41 issue numbers after the oldest draw.
    ExpectHotCold({});
    EXPECT_EQ(Chart(kOmissionChart).title, "第 2006031 期号码遗漏分析");
}

TEST_F(ChartDataTest, TwoHundredDrawsOfOneYearShowTheLastFiftyAndCountTheLastTen) {
    AddDraws(2006001, 2006200);
    ExpectLastDrawsPlotted(200);
    ExpectHotCold(AppearancesIn(std::vector<IssueNo>(stored_.end() - 10, stored_.end())));

    PerNumberTable tenIssues;
    // The chart's counts must also match CountRecentAppearances over the ten issue numbers before
    // 2006201.
    CountRecentAppearances(data_.db(), 2006201, 2006201 - 10, tenIssues);
    const ChartData chart = Chart(kHotColdChart);
    for (int n = 1; n <= 35; ++n) EXPECT_EQ(chart.rows[n - 1].value, tenIssues[n - 1].value);
}

TEST_F(ChartDataTest, LastTenDrawsAreCountedAcrossAChangeOfYear) {
    // 53 draws of 2006 and 4 of 2007; the last ten span both years, and all 50 rows are filled.
    AddDraws(2006101, 2006153);
    AddDraws(2007001, 2007004);
    ExpectLastDrawsPlotted(static_cast<int>(stored_.size()));
    ExpectHotCold(AppearancesIn(std::vector<IssueNo>(stored_.end() - 10, stored_.end())));
}

// Issue numbers jump from 2006153 to 2007001 inside the 51 latest draws: counting from the
// window start plus 41 issue numbers would take in all 2007 draws, not the last ten.
TEST_F(ChartDataTest, LastTenDrawsAreCountedWellIntoANewYear) {
    AddDraws(2006101, 2006153);
    AddDraws(2007001, 2007030);
    ExpectHotCold(AppearancesIn(std::vector<IssueNo>(stored_.end() - 10, stored_.end())));
}

TEST_F(ChartDataTest, ShortHistoryCountsOnlyTheDrawsAfterTheFortyFirst) {
    // With 45 draws only those after the 41st, 2006042..2006045, are counted, though the last ten
    // would reach back to 2006036.
    AddDraws(2006001, 2006045);
    ExpectHotCold(AppearancesIn(std::vector<IssueNo>(stored_.begin() + 41, stored_.end())));
}

TEST_F(ChartDataTest, OmissionChartShowsTheAbsenceOfEveryNumber) {
    // 01 came in the latest draw (0), 02 only in the one before (1), 35 never (-1).
    data_.AddDraw(2006001, {1, 2, 3, 4, 5, 6, 7}, 8);
    data_.AddDraw(2006002, {1, 9, 10, 11, 12, 13, 14}, 15);
    const ChartData chart = Chart(kOmissionChart);
    EXPECT_EQ(chart.type, ChartType::Bar);
    EXPECT_EQ(chart.rows[0].value, 0);    // 01 came in the latest draw
    EXPECT_EQ(chart.rows[1].value, 1);    // 02 one draw before
    EXPECT_EQ(chart.rows[34].value, -1);  // 35 never came
    EXPECT_EQ(omission_[1].value, 1);     // the window's table follows the chart
}

TEST_F(ChartDataTest, EveryChartHasItsCaptionTitleAndType) {
    AddDraws(2006040, 2006042);
    // Charts 0 and 1 are bars, the rest lines; the omission title names the issue after the
    // newest, 2006043. Indices 17 and -1 give no chart.
    const std::pair<const char*, const char*> expected[kChartOptionCount] = {
        {"号码冷热度", "[01->35]在近10期内开出次数统计"},
        {"遗漏分析", "第 2006043 期号码遗漏分析"},
        {"和值", "最近50期和值统计"},
        {"跨度", "最近50期跨度统计"},
        {"奇偶比", "最近50期奇数个数统计"},
        {"AC值", "最近50期AC值统计"},
        {"邻号", "最近50期邻号统计"},
        {"重号", "最近50期重号统计"},
        {"温度值(整体)", "最近50期温度值统计"},
        {"连号个数", "最近50期连号统计"},
        {"区间(01-09)", "最近50期区间A统计"},
        {"区间(10-18)", "最近50期区间B统计"},
        {"区间(19-27)", "最近50期区间C统计"},
        {"区间(28-35)", "最近50期区间D统计"},
        {"自定义区间I", "最近50期自定义区间I统计"},
        {"自定义区间II", "最近50期自定义区间II统计"},
        {"自定义区间III", "最近50期自定义区间III统计"},
    };
    for (int index = 0; index < kChartOptionCount; ++index) {
        EXPECT_EQ(ChartOptionCaption(index), expected[index].first);
        const ChartData chart = Chart(index);
        EXPECT_EQ(chart.title, expected[index].second);
        EXPECT_EQ(chart.type, index < 2 ? ChartType::Bar : ChartType::Line) << index;
    }
    EXPECT_FALSE(ComputeStatisticChart(data_.db(), 17, recent_, omission_).has_value());
    EXPECT_FALSE(ComputeStatisticChart(data_.db(), -1, recent_, omission_).has_value());
}

TEST_F(ChartDataTest, EmptyHistoryGivesChartsWithoutValues) {
    // Even with no draws, the first two charts have 35 rows and the others 50, all without values,
    // and the omission title names issue 1.
    for (int index = 0; index < kChartOptionCount; ++index) {
        const ChartData chart = Chart(index);
        EXPECT_EQ(chart.rows.size(), index < 2 ? 35u : 50u) << index;
        for (const ChartRow& row : chart.rows) EXPECT_FALSE(row.value.has_value()) << index;
    }
    EXPECT_EQ(Chart(kOmissionChart).title, "第 1 期号码遗漏分析");
}

TEST_F(ChartDataTest, EmptyStatisticStaysAnEmptyPoint) {
    AddDraws(2006001, 2006003);
    // The middle of three draws, row 48, keeps its label but shows no value instead of 0.
    data_.db().exec("UPDATE 历史记录 SET 和值=NULL WHERE 总期数=2006002");
    const ChartData chart = Chart(2);
    EXPECT_EQ(chart.rows[48].label, "2006002期");
    EXPECT_FALSE(chart.rows[48].value.has_value());
    EXPECT_TRUE(chart.rows[49].value.has_value());
}

TEST_F(ChartDataTest, TheHighestStorableIssueIsChartedUpToTheLargestIssueNo) {
    // 47 draws end at the highest storable issue: all are plotted, the hot/cold chart counts the
    // six after the 41st, and the next issue, 2147483647, is named.
    AddDraws(2'147'483'600, 2'147'483'646);
    ExpectLastDrawsPlotted(47);
    ExpectHotCold(AppearancesIn(std::vector<IssueNo>(stored_.begin() + 41, stored_.end())));
    EXPECT_EQ(Chart(kOmissionChart).title, "第 2147483647 期号码遗漏分析");
}

TEST_F(ChartDataTest, ADamagedIssueIsNamedInsteadOfAChart) {
    AddDraws(2006001, 2006060);
    ExpectHotCold(AppearancesIn(std::vector<IssueNo>(stored_.end() - 10, stored_.end())));
    const PerNumberTable recentBefore = recent_;
    for (const std::int64_t damaged : {2'147'483'647LL, 3'000'000'000LL, 0LL, -5LL}) {
        SCOPED_TRACE(damaged);
        // Never committed, so SQLiteCpp rolls each rename back when the transaction leaves scope
        // and every value starts from the same 60 draws.
        SQLite::Transaction edit(data_.db());
        data_.db().exec("UPDATE 历史记录 SET 总期数=" + std::to_string(damaged) +
                        " WHERE 总期数=2006030");
        // Every chart names the damaged issue with an empty title and no rows, and the per-number
        // table keeps the counts of the last good chart.
        for (int index = 0; index < kChartOptionCount; ++index) {
            const ChartData chart = Chart(index);
            EXPECT_EQ(chart.damagedIssue, damaged) << index;
            EXPECT_EQ(chart.title, "") << index;
            EXPECT_TRUE(chart.rows.empty()) << index;
        }
        // The window's per-number tables keep what the last chart showed.
        for (int n = 0; n < kHighestNumber; ++n) EXPECT_EQ(recent_[n].value, recentBefore[n].value);
    }
}

TEST(ChartCustomZoneTest, OnlyTheCustomZoneChartsNameTheirZone) {
    for (int index = 0; index < kChartOptionCount; ++index) {
        // Charts 14, 15 and 16 name zones 1, 2 and 3; every other chart names 0.
        EXPECT_EQ(ChartedCustomZone(index), index >= 14 ? index - 13 : 0) << index;
    }
    EXPECT_EQ(EmptyCustomZoneMessage(1),
              "没有号码属于'自定义区间I'!可以在'过滤条件'中设定自定义区间！");
    EXPECT_EQ(EmptyCustomZoneMessage(2),
              "没有号码属于'自定义区间II'!可以在'过滤条件'中设定自定义区间！");
    EXPECT_EQ(EmptyCustomZoneMessage(3),
              "没有号码属于'自定义区间III'!可以在'过滤条件'中设定自定义区间！");
}

}  // namespace
}  // namespace quorvex
