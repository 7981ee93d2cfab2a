/*
 * Checks WheelMarks, which is fed each log row's issue, filter mark and wheel mark through Add. It
 * then names the issues whose tickets were filtered but not yet wheeled, both as an ascending list
 * and one issue at a time. Also checks the notice text built from such a list.
 */
#include "pipeline/WheelMarks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quorvex {
namespace {

struct MarkedRow {
    IssueNo issue;
    std::optional<std::int64_t> filterMark;
    std::optional<std::int64_t> wheelMark;
};

struct MarksCase {
    const char* what;
    std::vector<MarkedRow> rows;
    std::vector<IssueNo> filteredNotWheeled;
};

TEST(WheelMarksTest, TellsAnIssueEveryRowOfWhichPassedAFilterAndOneOfWhichHasNoWheelMark) {
    // An issue is named only when each of its rows has filter mark 1 and at least one row has an
    // empty or 0 wheel mark. One row with filter mark 0, -1 or none keeps the issue out. So does a
    // positive wheel mark on every row.
    const std::vector<MarksCase> cases = {
        {"generated only", {{1, 0, std::nullopt}, {1, 0, std::nullopt}}, {}},
        {"filtered, the wheel not committed", {{1, 1, std::nullopt}, {1, 1, std::nullopt}}, {1}},
        {"filtered and wheeled", {{1, 1, 6}, {1, 1, 6}}, {}},
        {"filtered and kept whole (保七型)", {{1, 1, 7}}, {}},
        {"the fixture's zero marks", {{1, 1, 0}}, {1}},
        {"wheeled without a ticked condition", {{1, 0, 5}}, {}},
        {"new tickets added to a wheeled issue, then filtered", {{1, 1, 6}, {1, 1, std::nullopt}}, {1}},
        {"new tickets added to a wheeled issue, not filtered", {{1, 1, 6}, {1, 0, std::nullopt}}, {}},
        {"a damaged row with no filter mark", {{1, std::nullopt, std::nullopt}, {1, 1, std::nullopt}}, {}},
        {"issues interleaved",
         {{2, 1, std::nullopt}, {1, 1, 6}, {2, 1, std::nullopt}, {3, 1, 4}, {1, 1, 6}, {3, -1, 4}},
         {2}},
        {"several issues", {{5, 1, std::nullopt}, {4, 1, std::nullopt}}, {4, 5}},
    };
    for (const MarksCase& c : cases) {
        WheelMarks marks;
        for (const MarkedRow& row : c.rows) marks.Add(row.issue, row.filterMark, row.wheelMark);
        EXPECT_EQ(marks.FilteredNotWheeled(), c.filteredNotWheeled) << c.what;
        // Issue 6 has no rows in any case, so asking about an issue with no rows answers false.
        for (IssueNo issue : {1, 2, 3, 4, 5, 6}) {
            const bool named = std::find(c.filteredNotWheeled.begin(), c.filteredNotWheeled.end(),
                                         issue) != c.filteredNotWheeled.end();
            EXPECT_EQ(marks.FilteredNotWheeled(issue), named) << c.what << " issue " << issue;
        }
    }
}

TEST(WheelMarksTest, TheNoticeNamesEveryIssueAndWhatToDo) {
    // An empty list gives an empty notice, not a message.
    EXPECT_EQ(FilteredNotWheeledNotice({}), "");
    EXPECT_EQ(FilteredNotWheeledNotice({2026001, 2026003}),
              "第2026001期、第2026003期的号码已经过滤,但还没有缩水(上次“过滤缩水”在缩水完成之前"
              "被停止或中断了)。\r\n\r\n请对该期再按一次“过滤缩水”,以得到缩水后的号码。");
}

}  // namespace
}  // namespace quorvex
