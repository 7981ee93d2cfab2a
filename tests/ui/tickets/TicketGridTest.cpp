/*
 * Tests the ticket grid against a temporary database. Each test stores rows in 日志表 through Store,
 * calls RefreshTicketGrid, and reads cells back through the grid's model with Text or Column. The
 * tests cover sort order, paged reads past the model's cache, the look of the empty view, and rows
 * deleted after a refresh.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QColor>

#include <vector>

#include "support/TestDatabase.h"
#include "ui/PointScale.h"
#include "ui/tickets/TicketGrid.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

class TicketGridTest : public ::testing::Test {
  protected:
    TestDatabase database_;
    // The grid is given a callable that returns the database, not the database itself; it is
    // declared after database_, so that member already exists when the grid is built.
    TicketGrid grid_{[this] { return &database_.db(); }};

    // Rows stored in this order, IDs ascending: (总期数, 序号, 号码1).
    void Store(const std::vector<std::array<int, 3>>& rows) {
        // Every row of one Store call commits together, in a single transaction.
        SQLite::Transaction transaction(database_.db());
        SQLite::Statement insert(database_.db(),
                                 "INSERT INTO 日志表 (ID,总期数,序号,号码1) VALUES (?,?,?,?)");
        // IDs carry on from the largest stored ID, so a second Store call appends after the first
        // one's rows. IFNULL turns an empty table's NULL into 0, so the first ID is 1.
        int id = static_cast<int>(
            database_.db().execAndGet("SELECT IFNULL(MAX(ID),0) FROM 日志表").getInt());
        for (const auto& row : rows) {
            insert.bind(1, ++id);
            insert.bind(2, row[0]);
            insert.bind(3, row[1]);
            insert.bind(4, row[2]);
            insert.exec();
            // Resetting lets the one prepared insert be bound again for the next row.
            insert.reset();
        }
        transaction.commit();
    }

    QString Text(int row, int column) const {
        return grid_.Rows().index(row, column).data(Qt::DisplayRole).toString();
    }
    std::vector<QString> Column(int column) const {
        std::vector<QString> texts;
        for (int r = 0; r < grid_.Rows().rowCount(); ++r) texts.push_back(Text(r, column));
        return texts;
    }
};

TEST_F(TicketGridTest, ListsTicketsBySerialWithinIssueWhateverOrderTheyWereStoredIn) {
    // The later issue generated first, and an issue whose old rows were kept, so 序号 repeat.
    Store({{2026002, 1, 11}, {2026002, 2, 12}, {2026001, 1, 1}, {2026001, 2, 2}});
    // These rows get IDs 5 and 6, so issue 2026001 holds 序号 1 twice (IDs 3 and 5, 号码1 1 and 3) and
    // 序号 2 twice (IDs 4 and 6, 号码1 2 and 4). Sorting by issue, then 序号, then ID gives 号码1 1, 3, 2,
    // 4, then 11, 12.
    Store({{2026001, 1, 3}, {2026001, 2, 4}});
    grid_.RefreshTicketGrid(false);
    EXPECT_EQ(Column(1), (std::vector<QString>{"2026001", "2026001", "2026001", "2026001",
                                               "2026002", "2026002"}));
    EXPECT_EQ(Column(0), (std::vector<QString>{"1", "1", "2", "2", "1", "2"}));
    // Equal 序号 keep the order they were stored in.
    EXPECT_EQ(Column(2), (std::vector<QString>{"1", "3", "2", "4", "11", "12"}));
}

TEST_F(TicketGridTest, ReadsRowsPageByPageFarIntoALargeTable) {
    std::vector<std::array<int, 3>> rows;
    // More rows than twice the cached pages, so the visits below, which jump from the end to the
    // start and to the middle, must read pages the cache has dropped.
    const int count = TicketGridModel::kPageRows * TicketGridModel::kCachedPages * 2 + 5;
    for (int i = 1; i <= count; ++i) rows.push_back({2026001, i, i % 35 + 1});
    Store(rows);
    grid_.RefreshTicketGrid(false);
    ASSERT_EQ(grid_.Rows().rowCount(), count);
    for (int row : {count - 1, 0, count / 2, 1, count - 2}) {
        SCOPED_TRACE(row);
        // Row r holds 序号 r+1 and 号码1 (r+1)%35+1; for example, row 0 shows 1 and 2.
        EXPECT_EQ(Text(row, 0), QString::number(row + 1));
        EXPECT_EQ(Text(row, 2), QString::number((row + 1) % 35 + 1));
    }
    // 基本号中 is NULL until a draw check: an empty cell, not 0.
    EXPECT_FALSE(grid_.Rows().index(0, 9).data(Qt::DisplayRole).isValid());
}

TEST_F(TicketGridTest, TheEmptyViewKeepsItsTwelveColumnsAndTheirLook) {
    Store({{2026001, 1, 1}});
    // With true the view is empty even though a row is stored, yet the model still reports all
    // twelve columns.
    grid_.RefreshTicketGrid(true);
    EXPECT_EQ(grid_.Rows().rowCount(), 0);
    ASSERT_EQ(grid_.Rows().columnCount(), 12);

    grid_.RefreshTicketGrid(false);
    // Column widths are given in points and converted to pixels for this widget before they are
    // compared.
    const PointScale scale(grid_);
    const double widths[] = {30, 41.25, 28, 28, 28, 28, 28, 28, 28, 45, 45, 45};
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        const QModelIndex cell = grid_.Rows().index(0, c);
        // Columns 0 and 1 and columns 9 through 11 get the pale yellow background; the number
        // columns 2 through 8 get none.
        const bool shaded = c == 0 || c == 1 || c >= 9;
        EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(),
                  shaded ? QColor(255, 255, 192) : QColor());
        EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt(), Qt::AlignCenter);
        EXPECT_EQ(grid_.columnWidth(c), scale.WidthToPixels(widths[c]));
    }
}

TEST_F(TicketGridTest, ARowDeletedSinceTheRefreshShowsEmptyCells) {
    Store({{2026001, 1, 1}, {2026001, 2, 2}});
    grid_.RefreshTicketGrid(false);
    // The row is removed behind the model's back after the refresh, so row 0 still exists in the
    // view but reads as empty text, while row 1 still reads its 序号 2.
    database_.db().exec("DELETE FROM 日志表 WHERE 序号=1");
    EXPECT_EQ(Text(0, 0), "");
    EXPECT_EQ(Text(1, 0), "2");
}

}  // namespace
}  // namespace quorvex
