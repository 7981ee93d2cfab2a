/*
 * Checks the wheel report for issue 2026001. For that issue's tickets it counts how many draws
 * reach each best match, both over draws taken only from the pick and over all C(35,7) draws. It
 * fills the table, the chart and a text that can be copied. For a wheeled issue it also checks the
 * guarantee and lists any holes. Tests generate and optionally wheel tickets first, then open the
 * section or use the ticket grid's menu. Bad issue or pick input leaves the last report standing,
 * and Stop clears it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QBarSet>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

#include "../tickets/TicketPageDriver.h"
#include "ui/tools/ToolsPage.h"
#include "ui/tools/WheelReportChart.h"
#include "ui/tools/WheelReportSection.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

constexpr IssueNo kIssue = 2026001;

class WheelReportSectionTest : public TicketPageTest {
  protected:
    WheelReportSection& section() const { return *window_->ToolsTab()->WheelReport(); }

    void Generate(const std::vector<int>& numbers) {
        Pick(numbers);
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        Press(PipelineButton::Generate);
    }
    void FilterAndWheel(WheelOption wheel) {
        // Unticking every condition leaves the wheel as the only reduction.
        for (int n = 1; n <= kConditionCount; ++n) window_->Filters().SetTicked(n, false);
        window_->Filters().wheel = wheel;
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        Press(PipelineButton::FilterAndWheel);
    }
    void OpenSection() const {
        QTest::mouseClick(window_->PageOption(kToolsPage), Qt::LeftButton);
        window_->ToolsTab()->Sections()->setCurrentWidget(&section());
    }
    void RunReport() {
        dialogs_.shown.clear();
        QTest::mouseClick(section().RunButton(), Qt::LeftButton);
    }
    QStringList MatchRow(int row) const {
        QStringList cells;
        for (int column = 0; column < section().Matches()->columnCount(); ++column) {
            const QTableWidgetItem* item = section().Matches()->item(row, column);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }
    // Copies the set's values in order so the whole list can be compared in one step.
    static QList<qreal> Bars(const QBarSet* set) {
        QList<qreal> values;
        for (int i = 0; i < set->count(); ++i) values << set->at(i);
        return values;
    }
};

// Eight numbers give eight tickets, every seven of them: a draw meets one of them in as many
// numbers as it shares with the eight, up to seven. Over 35 the draws sharing k of them are
// C(8, k) C(27, 7 - k): 8, 756, 19656, 204750 and 982800 for k = 7..3.
TEST_F(WheelReportSectionTest, CountsTheBestMatchOfEveryDrawOverThePickAndOver35) {
    Generate({3, 5, 8, 13, 21, 27, 30, 34});
    OpenSection();
    EXPECT_EQ(section().Issue()->text(), "2026001");
    EXPECT_EQ(section().PickLine()->text(), "选号：03 05 08 13 21 27 30 34");
    RunReport();

    EXPECT_TRUE(dialogs_.shown.empty());
    // 8 is C(8,7), the draws inside the pick; 6724520 is C(35,7).
    EXPECT_EQ(section().Summary()->text(),
              "第2026001期 8 注号码：开奖号码在选号之内的共 8 种,35选7的开奖号码共 6724520 "
              "种,下表是这些开奖号码与该期号码的最好成绩。");
    EXPECT_EQ(MatchRow(0), (QStringList{"中7个", "8", "100.0%", "8", "0.0%"}));
    // The rows are cumulative: at least 6 is 8+756 = 764; adding 19656 gives 20420, then 204750
    // gives 225170, then 982800 gives 1207970.
    EXPECT_EQ(MatchRow(1), (QStringList{"至少中6个", "8", "100.0%", "764", "0.0%"}));
    EXPECT_EQ(MatchRow(2), (QStringList{"至少中5个", "8", "100.0%", "20420", "0.3%"}));
    EXPECT_EQ(MatchRow(3), (QStringList{"至少中4个", "8", "100.0%", "225170", "3.3%"}));
    // 1207970 / 6724520 is about 17.96%, shown as 18.0%; 764 is about 0.01%, shown as 0.0%.
    EXPECT_EQ(MatchRow(4), (QStringList{"至少中3个", "8", "100.0%", "1207970", "18.0%"}));
    EXPECT_EQ(Bars(section().Chart()->PickShares()), (QList<qreal>{100, 100, 100, 100, 100}));
    // The chart's bars are the same percentages as the table's columns.
    EXPECT_EQ(Bars(section().Chart()->AllShares()), (QList<qreal>{0, 0, 0.3, 3.3, 18}));
    EXPECT_EQ(section().Guarantee()->text(), "该期号码不是同一次保号缩水留下的,没有保号可以验证。");
    EXPECT_EQ(section().Holes()->rowCount(), 0);
    EXPECT_TRUE(section().CopyButton()->isEnabled());
    QTest::mouseClick(section().CopyButton(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("第2026001期 8 注号码的覆盖报告\n")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("  至少中6个号码：764 种")) << copied.toStdString();
    ExpectIdle();
}

// A 保六型 wheel over ten numbers covers them all; the kept ticket taken away leaves itself
// and the tickets only it met as holes, listed in the table.
TEST_F(WheelReportSectionTest, VerifiesTheGuaranteeAndListsTheHoles) {
    Generate({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    FilterAndWheel(WheelOption::Bao6);
    OpenSection();
    RunReport();
    EXPECT_EQ(section().Guarantee()->text(),
              "保6型验证：选号的 120 注中,每一注都至少有6个号码与保留的某一注相同,没有漏洞。");
    EXPECT_EQ(section().Holes()->rowCount(), 0);
    EXPECT_EQ(MatchRow(1)[1], "120");

    // Deleting the lowest-ID row of 日志表 takes one kept ticket away, and the report is rerun
    // without it.
    db().exec("DELETE FROM 日志表 WHERE ID=(SELECT MIN(ID) FROM 日志表)");
    RunReport();
    const QString verdict = section().Guarantee()->text();
    EXPECT_TRUE(verdict.contains("注按当前的过滤条件会保留(漏洞)")) << verdict.toStdString();
    ASSERT_GT(section().Holes()->rowCount(), 0);
    // The verdict's count of holes must equal the table's rows.
    EXPECT_TRUE(verdict.contains(QStringLiteral("其中 %1 注").arg(section().Holes()->rowCount())));
    // Seven two-digit numbers with six spaces between them make 20 characters.
    EXPECT_EQ(section().Holes()->item(0, 0)->text().size(), 20);  // "01 02 03 04 05 06 07"
    EXPECT_LT(MatchRow(1)[1].toInt(), 120);

    // A small screen scrolls the section: the table, the verdict and the holes keep apart.
    window_->resize(1024, 600);
    QApplication::processEvents();
    const QRect table = section().Matches()->geometry();
    const QRect line = section().Guarantee()->geometry();
    const QRect holes = section().Holes()->geometry();
    EXPECT_LE(table.bottom(), line.top());
    EXPECT_LE(line.bottom(), holes.top());
    // The verdict label is at least as tall as its wrapped text needs.
    EXPECT_GE(line.height(), section().Guarantee()->heightForWidth(line.width()));
    EXPECT_FALSE(table.intersects(section().Chart()->geometry()));
}

TEST_F(WheelReportSectionTest, TheTicketGridsContextMenuReportsOnTheIssueItShows) {
    Generate({3, 5, 8, 13, 21, 27, 30, 34});
    QList<QAction*> actions = grid().actions();
    ASSERT_EQ(actions.size(), 2);  // the second explains the current row
    EXPECT_EQ(actions[0]->text(), "覆盖报告...");
    EXPECT_EQ(grid().contextMenuPolicy(), Qt::ActionsContextMenu);
    dialogs_.shown.clear();
    // The action switches to the tools page and reports on the grid's issue without prompting.
    actions[0]->trigger();

    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_TRUE(window_->PageOption(kToolsPage)->isChecked());
    EXPECT_TRUE(section().isVisible());
    EXPECT_EQ(section().Issue()->text(), "2026001");
    EXPECT_EQ(MatchRow(0), (QStringList{"中7个", "8", "100.0%", "8", "0.0%"}));
    ExpectIdle();
}

TEST_F(WheelReportSectionTest, ATypoOrAMissingPickIsNamedAndTheLastReportStays) {
    Generate({3, 5, 8, 13, 21, 27, 30, 34});
    OpenSection();
    RunReport();
    const QString report = section().Summary()->text();

    struct Case {
        const char* issue;
        std::string message;
    };
    // 2147483647 is one past the largest issue accepted, 2147483646.
    const Case cases[] = {
        {"", "请输入要生成覆盖报告的期号(1到2147483646之间的整数)！"},
        {"20260o1", "请输入要生成覆盖报告的期号(1到2147483646之间的整数)！"},
        {"2147483647", "请输入要生成覆盖报告的期号(1到2147483646之间的整数)！"},
        {"2026002", "第2026002期没有号码,无法生成覆盖报告！"},
    };
    for (const Case& c : cases) {
        section().Issue()->setText(QString::fromUtf8(c.issue));
        RunReport();
        EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{c.message}) << c.issue;
        EXPECT_EQ(section().Summary()->text(), report) << c.issue;
    }

    section().Issue()->setText("2026001");
    const std::string noPick =
        "号码还没有选取,或者已选的号码个数太少,无法生成覆盖报告！请先在'过滤条件'中选出这些号码"
        "所来自的选号。";
    // Resets the pick panel. The six numbers picked after it are too few, yet the pick line
    // already shows them when the refusal comes.
    window_->Pick() = PickPanel{};
    Pick({1, 2, 3, 4, 5, 6});
    RunReport();
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{noPick});
    EXPECT_EQ(section().PickLine()->text(), "选号：01 02 03 04 05 06");
    // With nothing picked, the line reads "(未选号)".
    window_->Pick() = PickPanel{};
    RunReport();
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{noPick});
    EXPECT_EQ(section().PickLine()->text(), "选号：(未选号)");
    // The earlier summary survives every refusal.
    EXPECT_EQ(section().Summary()->text(), report);
    ExpectIdle();
}

// While the report runs the ticket steps wait and closing is refused; Stop ends it with no
// report and the window as it was.
TEST_F(WheelReportSectionTest, StopEndsTheReportAndFreesTheWindow) {
    Generate({3, 5, 8, 13, 21, 27, 30, 34});
    OpenSection();
    RunReport();  // the report before is not left standing beside the word "stopped"
    bool sawBusy = false;
    // Waits for the report to be under way, then presses its Stop.
    std::function<void()> pressStop = [&] {
        if (!window_->PipelineBusy()) {
            QTimer::singleShot(1, section().StopButton(), pressStop);
            return;
        }
        // While the report runs, the first pipeline button, the run button and the grid's report
        // action are disabled, and the progress bar shows.
        sawBusy = !page().PipelineButton(0)->isEnabled() && !section().RunButton()->isEnabled() &&
                  section().Progress()->isVisible() && !grid().actions()[0]->isEnabled();
        window_->close();  // refused while the report runs
        QTest::mouseClick(section().StopButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, section().StopButton(), pressStop);
    RunReport();
    EXPECT_TRUE(sawBusy);
    // The refused close leaves kBusyClosingMessage as the only dialog.
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{kBusyClosingMessage});
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(section().Summary()->text(), "已停止,没有生成覆盖报告。");
    // The stopped report leaves no item in the table's cell (0, 1).
    EXPECT_EQ(section().Matches()->item(0, 1), nullptr);
    EXPECT_FALSE(section().CopyButton()->isEnabled());
    EXPECT_TRUE(section().RunButton()->isEnabled());
    EXPECT_FALSE(section().StopButton()->isEnabled());
    EXPECT_FALSE(section().Progress()->isVisible());
    ExpectIdle();
}

}  // namespace
}  // namespace quorvex
