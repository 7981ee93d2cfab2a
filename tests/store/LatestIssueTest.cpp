#include "store/LatestIssue.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestDatabase.h"

namespace quorvex {
namespace {

TEST(LatestIssueTest, IsTheLargestStoredIssueOrZero) {
    struct Case {
        std::vector<std::int32_t> stored;
        std::int32_t latest;
    };
    const Case cases[] = {
        {{}, 0},
        {{2006042}, 2006042},
        {{2006043, 2005150, 2006001}, 2006043},  // stored out of order
    };
    for (const Case& c : cases) {
        testing::TestDatabase database;
        for (const std::int32_t issue : c.stored) database.AddDraw(issue, {1, 2, 3, 4, 5, 6, 7}, 8);
        EXPECT_EQ(LatestIssue(database.db()), c.latest);
    }
}

}  // namespace
}  // namespace quorvex
