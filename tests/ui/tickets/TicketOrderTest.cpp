#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <vector>

#include "support/TestDatabase.h"
#include "ui/tickets/TicketGridModel.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

// A grid model that reads three rows of the order at a time, so a table of a dozen rows
// stands for a full pick.
class TicketOrderTest : public ::testing::Test {
  protected:
    TestDatabase database_;
    TicketGridModel model_{[this] { return &database_.db(); }, nullptr, 3};
    QSignalSpy changed_{&model_, &TicketGridModel::OrderChanged};

    // Tickets of one issue stored with these 序号, IDs ascending; 号码1 is the ID.
    void Store(const std::vector<int>& serials) {
        SQLite::Transaction transaction(database_.db());
        SQLite::Statement insert(
            database_.db(), "INSERT INTO 日志表 (ID,总期数,序号,号码1) VALUES (?,2026001,?,?)");
        int id = database_.db().execAndGet("SELECT IFNULL(MAX(ID),0) FROM 日志表").getInt();
        for (int serial : serials) {
            insert.bind(1, ++id);
            insert.bind(2, serial);
            insert.bind(3, id);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }
    std::vector<int> Column(int column) const {
        std::vector<int> values;
        for (int r = 0; r < model_.rowCount(); ++r)
            values.push_back(model_.index(r, column).data(Qt::DisplayRole).toInt());
        return values;
    }
    void RunEventLoopUntilRead() {
        for (int turn = 0; turn < 100 && model_.RefreshPending(); ++turn)
            QCoreApplication::processEvents();
    }
};

TEST_F(TicketOrderTest, ALargeTableIsReadOnInTheBackgroundWhileTheOldRowsStay) {
    Store({1, 2});
    model_.Refresh(false);
    ASSERT_EQ(Column(0), (std::vector<int>{1, 2}));
    changed_.clear();

    // Renumbered out of stored order, as pick-best leaves them: the order needs sorting.
    database_.db().exec("DELETE FROM 日志表");
    Store({5, 4, 3, 2, 1, 10, 9, 8, 7, 6});
    model_.Refresh(false);
    EXPECT_TRUE(model_.RefreshPending());
    EXPECT_EQ(model_.rowCount(), 2);  // the grid still shows what it had
    EXPECT_EQ(changed_.count(), 0);

    RunEventLoopUntilRead();
    EXPECT_FALSE(model_.RefreshPending());
    EXPECT_EQ(Column(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Column(2), (std::vector<int>{5, 4, 3, 2, 1, 10, 9, 8, 7, 6}));
    EXPECT_EQ(changed_.count(), 1);
}

TEST_F(TicketOrderTest, FinishingOrCancellingARefreshEndsItAtOnce) {
    Store({1, 2, 3, 4, 5, 6, 7, 8});
    model_.Refresh(false);
    NoYield yield;
    model_.FinishRefresh(yield);
    EXPECT_FALSE(model_.RefreshPending());
    EXPECT_EQ(model_.rowCount(), 8);

    Store({9, 10, 11, 12});
    model_.Refresh(false);
    model_.CancelRefresh();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model_.RefreshPending());
    EXPECT_EQ(model_.rowCount(), 8);
}

}  // namespace
}  // namespace quorvex
