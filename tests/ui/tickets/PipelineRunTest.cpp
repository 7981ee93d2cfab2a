/*
 * Drives the ticket page's pipeline buttons end to end through TicketPageTest, reading results
 * from the 日志表 table, the grid, the tip text and the messages recorded by scripted dialogs. Prompt
 * answers and yes/no answers are queued on dialogs_ before each press. The tests cover the idle
 * start state and a full run of generating, filtering and wheeling, picking the best and checking
 * a draw. They also cover stopping a generation partway, refusing to close during a run, deleting
 * with and without confirmation, filtering an issue that has no tickets, exporting to a chosen
 * file or failing to, the grid's current issue, and saving the pick and ticks when a step starts.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <fstream>

#include "TicketPageDriver.h"
#include "filters/ConditionScheme.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

// The prompt shown by both generation and filtering; its lines are separated by \r\n, as in the
// page's messages.
const std::string kIssuePrompt =
    "请输入期号：\r\n\r\n[注意,由于不同期号对应的历史数据不同,其过滤缩水后的结果也会不相同！]";

// where is appended directly after the table name, so it must begin with a space, for example "
// WHERE 总期数=2026001"; the default counts every row.
std::int32_t Count(SQLite::Database& db, const std::string& where = {}) {
    return db.execAndGet("SELECT COUNT(*) FROM 日志表" + where).getInt();
}

// Ends each line with "\r\n\r\n", the separator the tip text uses; for example {"a","b"} gives
// "a\r\n\r\nb\r\n\r\n".
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n\r\n";
    return text;
}

TEST_F(TicketPageTest, StartsWithItsControlsIdleAndTheStepsExplained) {
    EXPECT_EQ(page().TicketFrame()->title(), "如果下表中还没有号码,请先初始化...");
    const char* captions[] = {"初始化...", "过滤缩水", "精选号码", "导出...",
                              "删除",      "开奖核对", "优化缩水", "多期核对"};
    // The captions are listed in button-index order, so button i must carry captions[i].
    for (int i = 0; i < kPipelineButtonCount; ++i) {
        EXPECT_EQ(page().PipelineButton(i)->text(), QString::fromUtf8(captions[i]));
        EXPECT_FALSE(page().PipelineButton(i)->toolTip().isEmpty());
    }
    EXPECT_EQ(page().PipelineButton(3)->toolTip(),
              "上表中的数据导出到execl表格中,用于排版打印方便购买!");
    EXPECT_EQ(page().StopButton()->toolTip(), "号码正在处理中,点这里可以停止");
    EXPECT_FALSE(page().StopButton()->isVisible());
    EXPECT_FALSE(page().Progress()->isVisible());
    EXPECT_EQ(page().TextChaoZuoTip()->toolTip(), "操作提示框");
    EXPECT_TRUE(page().StepsText()->text().startsWith("第一步：请先“初始化...”"));
    EXPECT_EQ(grid().Rows().ColumnNames().join(','),
              "序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,基本号中,特别号中,奖级");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(TicketPageTest, AFullRunThroughTheButtonsGeneratesFiltersWheelsPicksAndChecks) {
    AddDraw(2026001, {3, 8, 1, 5, 2, 6, 4}, 9);
    // Ten picked numbers give C(10,7) = 120 seven-number tickets, from 1..7 in the first row to
    // 4..10 in the last, as checked below.
    Pick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // With no condition ticked the filter passes keep all 120 tickets, so only the Bao6 wheel
    // reduces the count.
    for (int n = 1; n <= kConditionCount; ++n) window_->Filters().SetTicked(n, false);
    window_->Filters().wheel = WheelOption::Bao6;
    std::vector<int> progressSeen;
    // Records the progress bar's value each time a dialog appears while the bar is visible; the
    // end of the test requires at least one such value.
    dialogs_.onShow = [&](const std::string&) {
        if (page().Progress()->isVisible()) progressSeen.push_back(page().Progress()->value());
    };

    // 初始化: the issue after the latest draw is offered; the player types the drawn one.
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::Generate);
    // The offered issue is the latest stored draw plus one: 2026001 + 1.
    ASSERT_EQ(dialogs_.offered, std::vector<std::string>{"2026002"});
    EXPECT_EQ(Messages(), (std::vector<std::string>{kIssuePrompt, "初始化选号完成!共 120 注！"}));
    ASSERT_EQ(Rows(), 120);
    EXPECT_EQ(Text(0, "序号"), "1");
    EXPECT_EQ(Text(0, "总期数"), "2026001");
    EXPECT_EQ(Text(0, "号码7"), "7");
    EXPECT_EQ(Text(119, "序号"), "120");
    EXPECT_EQ(Text(119, "号码1"), "4");
    ExpectIdle();

    // 过滤缩水 with no condition ticked: every pass line shows the whole table.
    dialogs_.shown.clear();
    dialogs_.promptAnswers = {std::nullopt};  // cancelled first: nothing happens
    Press(PipelineButton::FilterAndWheel);
    EXPECT_EQ(Count(db()), 120);
    EXPECT_EQ(dialogs_.offered.back(), "2026001");  // the grid's current issue
    dialogs_.shown.clear();
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::FilterAndWheel);
    const std::int32_t kept = Count(db());
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, 120);
    // The expected text is compared exactly, including the two trailing spaces.
    const std::string wheelDone = "保 6 型缩水完成！缩水后余： " + std::to_string(kept) + " 注。  ";
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  kIssuePrompt, "全部条件过滤完成(详细请看右边的操作提示栏)！下一步保 6 型缩水...",
                  wheelDone}));
    std::vector<std::string> passLines;
    // The pass lines run from condition kConditionCount down to 1, the order they take in the tip
    // text.
    for (int n = kConditionCount; n >= 1; --n)
        passLines.push_back(std::string(ConditionCatalogue::Name(n)) +
                            "：过滤完成，过滤后余 120 注！");
    // The wheel's entry on top of the pass lines' entry.
    EXPECT_EQ(page().TipText(), wheelDone + "\r\n\r\n" + Lines(passLines) + "\r\n\r\n");
    EXPECT_EQ(Rows(), kept);
    EXPECT_EQ(Text(kept - 1, "序号"), QString::number(kept));
    EXPECT_TRUE(window_->PageOption(kTicketPage)->isChecked());
    ExpectIdle();

    // 精选号码 keeps the best three.
    dialogs_.shown.clear();
    dialogs_.promptAnswers = {"3.5abc"};  // read as 3.5, rounded to the even 4
    Press(PipelineButton::PickBest);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"您希望精选出多少注号码？",
                                                    "一共为您精心挑选了 4 注号码！"}));
    // The count prompt offers no default text.
    EXPECT_EQ(dialogs_.offered.back(), "");
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Count(db()), 4);
    // After the pick only its own message is left in the tip text, so the earlier entries are
    // gone.
    EXPECT_EQ(page().TipText(), "一共为您精心挑选了 4 注号码！\r\n\r\n");
    ExpectIdle();

    // 开奖核对 against the stored draw: the message names the best ticket the grid shows.
    dialogs_.shown.clear();
    Press(PipelineButton::CheckDraw);
    // The best ticket has the most basic numbers, and among those the special number.
    std::pair<int, int> best{0, 0};
    for (int r = 0; r < Rows(); ++r)
        best = std::max(best, {Text(r, "基本号中").toInt(), Text(r, "特别号中").toInt()});
    // All seven drawn numbers are among the ten picked, so every seven-number ticket hits at least
    // four of them and a best result always exists.
    ASSERT_GT(best.first + best.second, 0);
    // The check's closing message, then what the tickets won.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(Messages()[0].starts_with("开奖核对完成！")) << Messages()[0];
    EXPECT_TRUE(Messages()[1].starts_with("中奖统计(共 4 注)：")) << Messages()[1];
    EXPECT_NE(Messages()[0].find("最好成绩为：中" + std::to_string(best.first) + "个号码" +
                                 (best.second > 0 ? "+特别号" : "") + "！"),
              std::string::npos)
        << Messages()[0];
    ExpectIdle();
    EXPECT_FALSE(progressSeen.empty());
}

TEST_F(TicketPageTest, StopDuringGenerationKeepsThePrefixAndLeavesThePageIdle) {
    // Twenty-two numbers give C(22,7) = 170544 tickets, so the run lasts long enough to be stopped
    // partway.
    Pick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    const int all = window_->Pick().TicketCount();
    bool stopShown = false;
    bool buttonsDisabled = false;
    // The Stop is pressed once the bar shows the first tickets written: the window may get
    // its first turn before any.
    QTimer poll;
    poll.setInterval(0);
    // With a zero interval the timer fires on each turn of the event loop that the run processes;
    // it waits until at least one ticket is written, so the stopped prefix is not empty.
    QObject::connect(&poll, &QTimer::timeout, &page(), [&] {
        if (page().Progress()->value() <= 0) return;
        // Stopping the timer first means the Stop is clicked only once.
        poll.stop();
        stopShown = page().StopButton()->isVisible();
        buttonsDisabled = !page().PipelineButton(0)->isEnabled();
        EXPECT_TRUE(window_->PipelineBusy());
        EXPECT_EQ(page().TicketFrame()->title(), "初始化进行中。。。。。。");
        QTest::mouseClick(page().StopButton(), Qt::LeftButton);
    });
    poll.start();
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::Generate);

    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(buttonsDisabled);
    // Whatever was written before the Stop stays: more than none but fewer than all.
    const std::int32_t written = Count(db());
    EXPECT_GT(written, 0);
    EXPECT_LT(written, all);
    EXPECT_EQ(Messages().back(),
              "已停止：初始化选号未完成,该期余 " + std::to_string(written) + " 注！");
    EXPECT_EQ(Rows(), written);
    ExpectIdle();
}

TEST_F(TicketPageTest, ClosingTheWindowWhileARunGoesOnIsRefused) {
    Pick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    // Starts as true, so the test fails if the close call never runs.
    bool closed = true;
    // Fires during the run; the close is refused, and the Stop then ends the run so Press returns.
    QTimer::singleShot(0, &page(), [&] {
        closed = window_->close();
        QTest::mouseClick(page().StopButton(), Qt::LeftButton);
    });
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::Generate);

    EXPECT_FALSE(closed);
    EXPECT_TRUE(window_->isVisible());
    // The window's first turn may come before the issue is asked for or after.
    const std::vector<std::string> texts = Messages();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "号码运算正在进行中，退出之前请先停止正在进行的操作！"),
              texts.end());
    ExpectIdle();
}

TEST_F(TicketPageTest, DeleteAsksAndCancelChangesNothing) {
    // Eight numbers give C(8,7) = 8 tickets.
    Pick({1, 2, 3, 4, 5, 6, 7, 8});
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::Generate);
    ASSERT_EQ(Rows(), 8);
    dialogs_.shown.clear();

    // The false answers the confirmation with No.
    dialogs_.answers = {false};
    Press(PipelineButton::Delete);
    EXPECT_EQ(Messages(), std::vector<std::string>{"确认要删除全部记录吗？"});
    EXPECT_EQ(dialogs_.shown.at(0).icon, MessageIcon::Information);
    EXPECT_EQ(Count(db()), 8);
    EXPECT_EQ(Rows(), 8);
    // A cancelled delete adds nothing to the tip text.
    EXPECT_EQ(page().TipText(), "");

    dialogs_.answers = {true};
    Press(PipelineButton::Delete);
    EXPECT_EQ(Count(db()), 0);
    EXPECT_EQ(Rows(), 0);
    // Emptying the table keeps all 12 grid columns.
    EXPECT_EQ(grid().Rows().ColumnNames().size(), 12);
    EXPECT_EQ(page().TipText(), "删除记录完成！\r\n\r\n");
    ExpectIdle();
}

TEST_F(TicketPageTest, FilteringAnIssueWithoutTicketsAsksToGenerateFirst) {
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::FilterAndWheel);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{kIssuePrompt, "无号码要过滤缩水！请先'初始化'！"}));
    ExpectIdle();
}

TEST_F(TicketPageTest, ExportWritesTheChosenFileAndOpensIt) {
    Pick({1, 2, 3, 4, 5, 6, 7, 8});
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::Generate);
    dialogs_.shown.clear();
    QString suggested;
    const auto target = temp_ / "out.xlsx";
    // The chooser returns target instead of opening a file dialog and captures the suggested name,
    // so the test can check it.
    page().SetExportFileChooser([&](const QString& name) {
        suggested = name;
        return std::optional<std::filesystem::path>(target);
    });

    Press(PipelineButton::Export);

    EXPECT_TRUE(suggested.startsWith("投注号码_")) << suggested.toStdString();
    EXPECT_TRUE(suggested.endsWith(".xlsx")) << suggested.toStdString();
    EXPECT_TRUE(std::filesystem::file_size(target) > 0);
    // shell_ records the request to open the written file; exactly one is expected.
    ASSERT_EQ(shell_.requests.size(), 1u);
    EXPECT_EQ(shell_.requests[0].target.toStdString(), target.string());
    EXPECT_TRUE(Messages().empty());
    ExpectIdle();

    // The next export is offered the folder of this one.
    Press(PipelineButton::Export);
    // The second export's suggested name lies in the folder of the first file.
    EXPECT_EQ(std::filesystem::path(suggested.toStdString()).parent_path(), temp_.path());
}

TEST_F(TicketPageTest, AFailedExportSaysSoAndLeavesNoFile) {
    // The folder does not exist, so writing the file fails.
    const auto target = temp_ / "missing" / "out.xlsx";
    page().SetExportFileChooser(
        [&](const QString&) { return std::optional<std::filesystem::path>(target); });

    Press(PipelineButton::Export);

    EXPECT_EQ(Messages(),
              std::vector<std::string>{"无法正常导出数据！文件未能写入：" + target.string()});
    EXPECT_FALSE(std::filesystem::exists(target));
    // No file was written, so nothing is opened.
    EXPECT_TRUE(shell_.requests.empty());
    ExpectIdle();
}

TEST_F(TicketPageTest, CurrentGridIssueMovesToTheFirstRowAndIsZeroOnAnEmptyGrid) {
    EXPECT_EQ(page().CurrentGridIssue(), 0);
    // Seven numbers give exactly one ticket, in row 0.
    Pick({1, 2, 3, 4, 5, 6, 7});
    dialogs_.promptAnswers = {"2026007"};
    Press(PipelineButton::Generate);
    // Clearing the current index makes CurrentGridIssue move it to the first row and return that
    // row's issue.
    grid().setCurrentIndex({});
    EXPECT_EQ(page().CurrentGridIssue(), 2026007);
    EXPECT_EQ(grid().currentIndex().row(), 0);
}

// A program killed after a step still starts with the pick, bankers, ticks and wheel choice
// the step worked with: they are kept as the step starts, not only at a clean close.
TEST_F(TicketPageTest, AStepKeepsThePickAndTicksItWorksWith) {
    Pick({1, 2, 3, 4, 5, 6, 7, 8});
    Pick({9}, PickState::Banker);
    window_->Filters().SetTicked(2, false);
    window_->Filters().wheel = WheelOption::Bao4;
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::Generate);

    // Reads the scheme that was saved when the step started.
    const std::optional<ConditionScheme> kept = LoadSessionState(db());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->picked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(kept->bankers, std::vector<int>{9});
    // ticked is indexed from zero, so ticked[1] is condition 2, the one unticked above.
    EXPECT_FALSE(kept->ticked[1]);
    EXPECT_EQ(kept->wheel, WheelOption::Bao4);
}

}  // namespace
}  // namespace quorvex
