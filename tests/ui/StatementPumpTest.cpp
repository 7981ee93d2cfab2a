#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "store/StatementPump.h"
#include "support/TestDatabase.h"
#include "ui/QtYield.h"

namespace quorvex {
namespace {

// A statement of a second or so that runs in the engine without returning a row.
constexpr const char* kLongStatement =
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<3000000) "
    "SELECT COUNT(*) FROM n";

// The player's view of a long statement: the window is served inside it, the Stop click
// lands at once, and any other click waits until the statement is over instead of being lost.
TEST(StatementPumpTest, TheWindowIsServedInsideALongStatementAndOnlyStopActsThere) {
    testing::TestDatabase database;
    bool stopRequested = false;
    QtYield yield;
    QWidget window;
    auto* stop = new QPushButton(QStringLiteral("停止"), &window);
    auto* other = new QPushButton(QStringLiteral("删除"), &window);
    other->move(0, 40);
    auto* disabled = new QPushButton(QStringLiteral("初始化"), &window);
    disabled->move(0, 80);
    disabled->setEnabled(false);
    int disabledClicks = 0;
    QObject::connect(disabled, &QPushButton::clicked, [&] { ++disabledClicks; });
    window.show();
    QObject::connect(stop, &QPushButton::clicked, [&] { stopRequested = true; });
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    StepStop step;
    yield.BeginStep(step, stop);

    bool servedWhilePaused = false;
    int otherClicksInside = -1;
    QTimer::singleShot(0, [&] {
        servedWhilePaused = StatementPump::Pausing(database.db());
        QTest::mouseClick(other, Qt::LeftButton);
        QTest::mouseClick(disabled, Qt::LeftButton);
        QTest::mouseClick(stop, Qt::LeftButton);
        otherClicksInside = otherClicks;
    });
    {
        const StatementPump pump(database.db(), yield);
        database.db().execAndGet(kLongStatement);
    }
    EXPECT_TRUE(servedWhilePaused);
    EXPECT_TRUE(stopRequested);
    EXPECT_EQ(otherClicksInside, 0);
    EXPECT_FALSE(StatementPump::Pausing(database.db()));

    // The step's buttons come back before the held input is handed on; a click made while
    // one was disabled must not start it then.
    disabled->setEnabled(true);
    yield.ReleaseHeldInput();
    QCoreApplication::processEvents();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(disabledClicks, 0);
}

TEST(StatementPumpTest, WithoutAPumpTheConnectionRunsUnhooked) {
    testing::TestDatabase database;
    QtYield yield;
    { const StatementPump pump(database.db(), yield); }
    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    database.db().execAndGet(kLongStatement);
    EXPECT_FALSE(served);
    QCoreApplication::processEvents();
    EXPECT_TRUE(served);
}

}  // namespace
}  // namespace quorvex
