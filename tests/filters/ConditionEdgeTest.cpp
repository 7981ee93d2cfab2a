/*
 * Checks WilsonInterval95 against tabulated 95% Wilson score bounds, and the wording EdgeVerdict
 * gives for ConditionEdge values. As the case comments show, the first two edge numbers are
 * tickets kept out of tickets and the last two are draws passed out of draws.
 */
#include "filters/ConditionEdge.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(ConditionEdgeTest, WilsonsIntervalOfKnownCases) {
    struct Case {
        int passed;
        int draws;
        double low;
        double high;
    };
    // Wilson's score interval with z = 1.96, as the statistics tables give it.
    const Case cases[] = {{0, 10, 0.0, 0.2775},
                          {10, 20, 0.2993, 0.7007},
                          {20, 20, 0.8389, 1.0},
                          {3, 100, 0.0103, 0.0845}};
    for (const Case& c : cases) {
        const ShareInterval interval = WilsonInterval95(c.passed, c.draws);
        // A tolerance of 1e-4 matches the four decimals of the tabulated bounds.
        EXPECT_NEAR(interval.low, c.low, 1e-4) << c.passed << "/" << c.draws;
        EXPECT_NEAR(interval.high, c.high, 1e-4) << c.passed << "/" << c.draws;
    }
}

TEST(ConditionEdgeTest, TheVerdictSaysWhetherAndByHowMuchTheConditionsBeatChance) {
    struct Case {
        ConditionEdge edge;
        const char* says;
        bool smallSample;
    };
    const Case cases[] = {
        // a tenth of the tickets kept, every draw passed
        {{12, 120, 30, 30}, "比随机选出同样多的号码好", true},
        // half kept, half passed
        {{60, 120, 15, 30}, "并不比随机选出同样多的号码更好", false},
        // most kept, few passed
        {{100, 120, 5, 30}, "比随机选出同样多的号码还差", true},
        {{0, 120, 0, 30}, "并不比随机", false},
        {{0, 120, 3, 30}, "高 10.0 个百分点", true},
        {{12, 120, 0, 0}, "没有可以回测的开奖号码", false},
        {{0, 0, 3, 30}, "选号生成不了号码", false},
    };
    for (const Case& c : cases) {
        const std::string verdict = EdgeVerdict(c.edge);
        EXPECT_NE(verdict.find(c.says), std::string::npos) << verdict;
        // The small-sample remark must appear exactly in the cases marked true.
        EXPECT_EQ(verdict.find("期只是很小的样本") != std::string::npos, c.smallSample) << verdict;
    }
    // 30/30 draws passed is 100% against 12/120 = 10% of tickets kept: 90.0 points higher and 10
    // times as much.
    EXPECT_NE(EdgeVerdict({12, 120, 30, 30}).find("高 90.0 个百分点(是它的 10 倍)"),
              std::string::npos)
        << EdgeVerdict({12, 120, 30, 30});
}

}  // namespace
}  // namespace quorvex
