/*
 * Tests the tools page's explain section through the full window. OpenSection switches to the
 * section. Tests fill the number and issue boxes by pasting, typing or setText; Explain clears
 * earlier messages and presses run. The tests then read the condition table, verdict, details and
 * nearest-ticket table. AllowSum rewrites 参数表 so the first condition's allowed range is known. Bad
 * input is reported as one message and leaves the previous answer in place, and the grid's context
 * menu opens the section for its current row.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include "../tickets/TicketPageDriver.h"
#include "ui/tools/ExplainSection.h"
#include "ui/tools/ToolsPage.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

constexpr IssueNo kIssue = 2026001;

class ExplainSectionTest : public TicketPageTest {
  protected:
    ExplainSection& section() const { return *window_->ToolsTab()->Explain(); }

    // The eight tickets of 01..08 for the issue.
    void Generate() {
        Pick({1, 2, 3, 4, 5, 6, 7, 8});
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        Press(PipelineButton::Generate);
    }
    void OpenSection() const {
        QTest::mouseClick(window_->PageOption(kToolsPage), Qt::LeftButton);
        window_->ToolsTab()->Sections()->setCurrentWidget(&section());
    }
    void Explain() {
        dialogs_.shown.clear();
        QTest::mouseClick(section().RunButton(), Qt::LeftButton);
    }
    // The texts of the seven number boxes, in box order.
    QStringList Boxes() const {
        QStringList texts;
        for (int i = 0; i < kTicketSize; ++i) texts << section().NumberBox(i)->text();
        return texts;
    }
    QStringList ConditionRow(int row) const {
        QStringList cells;
        for (int column = 0; column < section().Conditions()->columnCount(); ++column) {
            const QTableWidgetItem* item = section().Conditions()->item(row, column);
            // Empty cells read as empty strings, so rows compare whole.
            cells << (item ? item->text() : QString());
        }
        return cells;
    }
    void AllowSum(int low, int high) {
        // The 参数表 rows with 参数/1000=1 get 值 1 when 参数 lies between 1000+low and 1000+high, and 0
        // otherwise; for example, AllowSum(100,180) sets 1100 through 1180.
        db().exec("UPDATE 参数表 SET 值=(参数 BETWEEN " + std::to_string(1000 + low) + " AND " +
                  std::to_string(1000 + high) + ") WHERE 参数/1000=1");
    }
};

// The lowest ticket, as the boxes show it after a run: sorted and zero-padded.
const QStringList kFirstTicket{"01", "02", "03", "04", "05", "06", "07"};

// A whole ticket pasted into the fourth box fills all seven; the answer names the sum that
// drops it, the history conditions that cannot measure without a draw, and its row.
TEST_F(ExplainSectionTest, APastedTicketIsExplainedConditionByCondition) {
    Generate();
    AllowSum(100, 180);
    OpenSection();
    EXPECT_EQ(section().Issue()->text(), "2026001");
    // Pasting the whole ticket into the fourth box spreads it over all seven boxes in the order
    // pasted; the run then sorts them ascending.
    QApplication::clipboard()->setText(QStringLiteral("07 06 05 04 03 02 01"));
    section().NumberBox(3)->setFocus();
    QTest::keyClick(section().NumberBox(3), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Boxes(), (QStringList{"07", "06", "05", "04", "03", "02", "01"}));
    Explain();

    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(Boxes(), kFirstTicket);
    // 1+2+…+7=28, which lies outside the allowed 100 to 180, so the first condition drops the
    // ticket.
    EXPECT_EQ(ConditionRow(0), (QStringList{"1 和值范围", "28", "100≤值≤180", "是", "不符合"}));
    // The span is 7-1=6, which is within the allowed 6 to 34.
    EXPECT_EQ(ConditionRow(1), (QStringList{"2 跨度范围", "6", "6≤值≤34", "是", "符合"}));
    EXPECT_EQ(ConditionRow(4), (QStringList{"5 邻号个数", "无法测量", "0≤值≤7", "是",
                                            "历史记录不足,邻号过滤失败！"}));
    EXPECT_EQ(ConditionRow(12)[3], "否");
    EXPECT_TRUE(section().Verdict()->text().startsWith(
        "第2026001期过滤时,这注号码被第1个条件“和值范围”删除：它的值 28 不在允许的 100≤值≤180 "
        "之内。"))
        << section().Verdict()->text().toStdString();
    EXPECT_TRUE(section().Details()->text().contains(
        "它在当前选号之内,含有全部胆码,初始化会生成这注号码。"));
    // The first ticket generated for the issue holds 序号 1.
    EXPECT_TRUE(section().Details()->text().contains("日志表中第2026001期有这注号码：序号 1,"));
    EXPECT_TRUE(section().NearestLine()->text().startsWith("改动 "));
    EXPECT_TRUE(section().Nearest()->isVisible());
    ASSERT_GT(section().Nearest()->rowCount(), 0);
    EXPECT_TRUE(section().Nearest()->item(0, 1)->text().startsWith("换出 "));
}

TEST_F(ExplainSectionTest, TypedNumbersInAnyFormAreTaken) {
    OpenSection();
    // Single digits and an unsorted order are accepted. The sum is 33+5+9+12+1+20+28=108, and the
    // boxes come back sorted and padded to two digits.
    const char* typed[] = {"33", "5", "09", "12", "1", "20", "28"};
    for (int i = 0; i < kTicketSize; ++i) QTest::keyClicks(section().NumberBox(i), typed[i]);
    // Nothing was generated in this test, so 日志表 has no such ticket.
    section().Issue()->setText("2026001");
    Explain();
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(Boxes(), (QStringList{"01", "05", "09", "12", "20", "28", "33"}));
    EXPECT_EQ(ConditionRow(0)[1], "108");
    EXPECT_TRUE(section().Details()->text().contains("日志表中第2026001期没有这注号码。"));
    // Kept: there is no change to look for.
    EXPECT_FALSE(section().Nearest()->isVisible());
}

TEST_F(ExplainSectionTest, BadNumbersOrIssueAreNamedAndTheLastAnswerStays) {
    OpenSection();
    section().Issue()->setText("2026001");
    for (int i = 0; i < kTicketSize; ++i) section().NumberBox(i)->setText(kFirstTicket[i]);
    Explain();
    // The answer to the valid ticket is kept, to prove that each bad input below leaves it
    // untouched.
    const QString verdict = section().Verdict()->text();
    const QStringList row = ConditionRow(0);

    const struct {
        QStringList numbers;
        const char* issue;
        std::string message;
    } cases[] = {
        {{"01", "02", "03", "04", "05", "06", ""}, "2026001", "一注号码要有7个号码,现在有 6 个！"},
        {{"01", "02", "03", "04", "05", "06", "07 08"},
         "2026001",
         "一注号码要有7个号码,现在有 8 个！"},
        {{"01", "02", "03", "04", "05", "06", "06"},
         "2026001",
         "号码 06 重复了,一注号码的7个号码各不相同！"},
        {{"00", "02", "03", "04", "05", "06", "07"},
         "2026001",
         "号码“00”超出范围,号码只能是01到35！"},
        {{"01", "02", "03", "04", "05", "06", "36"},
         "2026001",
         "号码“36”超出范围,号码只能是01到35！"},
        {kFirstTicket, "", "请输入要解释的期号(1到2147483646之间的整数)！"},
    };
    // Each bad case must show exactly its one message, and neither the verdict nor the first
    // condition row may change.
    for (const auto& c : cases) {
        for (int i = 0; i < kTicketSize; ++i) section().NumberBox(i)->setText(c.numbers[i]);
        section().Issue()->setText(c.issue);
        Explain();
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(section().Verdict()->text(), verdict);
        EXPECT_EQ(ConditionRow(0), row);
    }
}

// The grid's "为什么保留这注号码…" on the third row opens the section with that row's ticket.
TEST_F(ExplainSectionTest, TheTicketGridsContextMenuExplainsTheCurrentRow) {
    Generate();
    // The third row, whose 序号 is 3.
    const int row = 2;
    grid().setCurrentIndex(grid().model()->index(row, 0));
    QStringList numbers;
    for (int i = 1; i <= kTicketSize; ++i)
        numbers << Text(row, ("号码" + std::to_string(i)).c_str()).rightJustified(2, '0');
    QAction* explain = nullptr;
    for (QAction* action : grid().actions())
        if (action->text() == "为什么保留这注号码…") explain = action;
    ASSERT_NE(explain, nullptr);
    dialogs_.shown.clear();
    explain->trigger();

    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_TRUE(window_->PageOption(kToolsPage)->isChecked());
    EXPECT_TRUE(section().isVisible());
    EXPECT_EQ(Boxes(), numbers);
    EXPECT_EQ(section().Issue()->text(), "2026001");
    EXPECT_TRUE(section().Details()->text().contains("日志表中第2026001期有这注号码：序号 3,"));
    ExpectIdle();
}

// The verdict, the conditions, the details and the nearest tickets stand one under the other.
TEST_F(ExplainSectionTest, NothingOverlaps) {
    window_->resize(1000, 700);
    Generate();
    AllowSum(100, 180);
    OpenSection();
    for (int i = 0; i < kTicketSize; ++i) section().NumberBox(i)->setText(kFirstTicket[i]);
    Explain();
    // Lets the layout settle before geometries are read.
    QApplication::processEvents();
    const QWidget* parts[] = {section().Verdict(), section().Conditions(), section().Details(),
                              section().NearestLine(), section().Nearest()};
    // Each part must end at or above the next part's top and must have a positive height.
    for (std::size_t i = 0; i + 1 < std::size(parts); ++i) {
        EXPECT_LE(parts[i]->geometry().bottom(), parts[i + 1]->geometry().top()) << i;
        EXPECT_GT(parts[i]->height(), 0) << i;
    }
    // The verdict and details labels are at least as tall as their wrapped text needs at their
    // current width.
    EXPECT_GE(section().Verdict()->height(),
              section().Verdict()->heightForWidth(section().Verdict()->width()));
    EXPECT_GE(section().Details()->height(),
              section().Details()->heightForWidth(section().Details()->width()));
}

}  // namespace
}  // namespace quorvex
