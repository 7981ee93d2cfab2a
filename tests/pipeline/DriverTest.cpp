/*
 * Drives a PipelineDriver through each pipeline button and through direct requests against a test
 * database, using a recording view, scripted dialogs and a Yield that presses Stop when a chosen
 * caption shows. Each test sets picks, filter ticks and dialog answers, runs one step, then checks
 * the dialog texts, the tip box text, the view's idle state and the rows of 日志表. The fixture
 * builds one driver over its own members, so a test that needs another prize table or a memo
 * builds a second driver over the same members. A Stop is simulated either by setting view_.stop
 * before the run or by naming a caption in yield_.phase, which must be cleared afterwards or later
 * runs stop too.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filters/ConditionCatalogue.h"
#include "pipeline/PipelineDriver.h"
#include "store/LatestIssue.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::FakeDialogs;
using testing::TestDatabase;

// The page as the driver sees it, remembering what the player would have seen.
class DriverView final : public PipelineDriverView {
  public:
    // Gets every non-empty BeginPhase caption and every SetFrameCaption text, plus an empty entry
    // at each EndStep, so the last entry shows whether the page was cleared and StopDuringPhase
    // can see the phase now shown.
    std::vector<std::string> captions;
    std::string tipText;
    // Counts grid refreshes, so a test can tell that the grid was redrawn even when a step stopped
    // early.
    int refreshes = 0;
    int beeps = 0;
    bool busy = false;
    bool stop = false;
    bool stopVisible = false;
    bool barVisible = false;
    bool buttonsEnabled = true;
    // Set by BeginStep and never cleared by EndStep, so after a run it tells whether a step began
    // at all; a test that runs several buttons resets it by hand.
    bool busyWhileRunning = false;
    // Returned to the driver as the issue the grid shows; steps that check or pick work on this
    // issue, so tests set it to the generated issue first.
    IssueNo gridIssue = 0;
    IssueNo keptIssue = 0;  // the issue the last step told the grid to keep current
    std::optional<std::filesystem::path> exportFile;  // the player's choice of file

    // A phase with an empty caption leaves no entry, so only captions a player would read are
    // matched against yield_.phase.
    void BeginPhase(const std::string& caption, std::int64_t) override {
        if (!caption.empty()) captions.push_back(caption);
    }
    void AdvancePhase(std::int64_t) override {}
    void SetProgressMaximum(int) override {}
    void SetProgress(int) override {}
    // With prepend the new text and a blank line go ahead of the old box; without it the box is
    // replaced. For example ShowTip("a", false) then ShowTip("b", true) gives
    // "b\r\n\r\na\r\n\r\n", so the newest entry reads first.
    void ShowTip(const std::string& text, bool prepend) override {
        tipText = prepend ? text + "\r\n\r\n" + tipText : text + "\r\n\r\n";
    }
    void RefreshTicketGrid(bool) override { ++refreshes; }
    void Beep() override { ++beeps; }
    void SetFrameCaption(const std::string& text) override { captions.push_back(text); }
    void SetProgressVisible(bool visible) override { barVisible = visible; }
    void ShowTicketPage() override {}
    // The page busy, its buttons off and its Stop shown while the step runs.
    void BeginStep(StepStop&) override {
        // Stop is left untouched here, so a stop set before the run is still seen by the first
        // poll.
        busy = busyWhileRunning = stopVisible = true;
        buttonsEnabled = false;
    }
    // The page idle again: it forgets the Stop pressed for the step, hides the Stop and the
    // bar and clears its caption.
    void EndStep() override {
        busy = stop = stopVisible = barVisible = false;
        buttonsEnabled = true;
        captions.push_back("");
    }
    // The driver's only view of the Stop button: true once a test sets stop or Pump sets it, until
    // EndStep clears it.
    bool StopRequested() const override { return stop; }
    IssueNo CurrentGridIssue() override { return gridIssue; }
    void KeepCurrentIssue(IssueNo issue) override { keptIssue = issue; }
    std::optional<std::filesystem::path> ChooseExportFile(const std::filesystem::path&) override {
        return exportFile;
    }
    void OpenExportedFile(const std::filesystem::path&) override {}
};

// The player's Stop as the driver meets it: pressed while the status line shows a phase.
class StopDuringPhase final : public Yield {
  public:
    explicit StopDuringPhase(DriverView& view) : view_(view) {}
    std::string phase;  // empty: Stop is never pressed

    // Sets the stop as soon as the newest caption equals phase and from then on keeps returning
    // true, because view_.stop stays set until EndStep. For example, with phase "x" and captions
    // {"a", "x"} the first Pump returns true; with captions {"x", "a"} it does not.
    bool Pump() override {
        if (!phase.empty() && !view_.captions.empty() && view_.captions.back() == phase)
            view_.stop = true;
        return view_.stop;
    }

  private:
    DriverView& view_;
};

// Members are declared in the order the driver needs them: view_ before yield_, and every argument
// before driver_, so each reference the driver keeps is bound to a constructed object.
class DriverTest : public ::testing::Test {
  protected:
    TestDatabase database_;
    HistoryWindow recentDraws_;
    CaiPiao caiPiao_;
    FakeDialogs dialogs_;
    DriverView view_;
    StopDuringPhase yield_{view_};
    PickPanel pick_;
    FilterSettings filters_;
    NumberZones zones_;
    // The driver keeps references to these members, so tests change its inputs by changing pick_,
    // filters_, dialogs_ or view_ in place, never by building new objects for it.
    PipelineDriver driver_{database_.db(),
                           recentDraws_,
                           caiPiao_,
                           dialogs_,
                           yield_,
                           view_,
                           PipelineInputs{pick_, filters_, zones_}};

    // The number zones come from the test database and are loaded before any test runs a step.
    void SetUp() override { LoadNumberZones(database_.db(), zones_); }

    // Marks the given numbers Picked on top of any earlier picks, answers the issue prompt and
    // runs Generate. It then clears the dialogs and captions, so a test sees only its own step.
    // Nine picks give 36 tickets (seven of nine), eight give 8, ten give 120.
    void Generate(IssueNo issue, std::vector<int> picks) {
        for (int n : picks) pick_.SetState(n, PickState::Picked);
        dialogs_.promptAnswers = {std::to_string(issue)};
        driver_.RunPipelineButton(PipelineButton::Generate);
        dialogs_.shown.clear();
        view_.captions.clear();
    }
    // Unticks every condition from 1 to kConditionCount, so a test can then tick only the passes
    // it wants.
    void UntickAll() {
        for (int n = 1; n <= kConditionCount; ++n) filters_.SetTicked(n, false);
    }
    // Counts all tickets in 日志表; the overload counts the rows matching a raw SQL condition.
    int Count() { return database_.db().execAndGet("SELECT COUNT(*) FROM 日志表").getInt(); }
    int Count(const std::string& where) {
        return database_.db().execAndGet("SELECT COUNT(*) FROM 日志表 WHERE " + where).getInt();
    }
    // Every cell of every row, to tell a table left as it was.
    std::string Table() {
        // quote() keeps NULL, text and numbers apart, so two snapshots are equal only when every
        // listed column of every row, in ID order, is unchanged; IFNULL turns an empty table into
        // an empty string.
        return database_.db()
            .execAndGet(
                "SELECT IFNULL(group_concat(r,';'),'') FROM (SELECT quote(ID)||quote(序号)||"
                "quote(总期数)||quote(号码1)||quote(号码2)||quote(号码3)||quote(号码4)||"
                "quote(号码5)||quote(号码6)||quote(号码7)||quote(过滤标记)||quote(缩水标记)||"
                "quote(精选标记)||quote(基本号中)||quote(特别号中) AS r FROM 日志表 ORDER BY ID)")
            .getString();
    }
    // Seven rows with IDs 101 to 107 on issue 2026001, so "ID>100" counts exactly these rows in
    // the tests that add them.
    void AddDamagedRows() {
        // A number out of range or empty, numbers out of order or not whole, an empty mark.
        database_.db().exec(
            "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
            "过滤标记) VALUES (101,1,2026001,-1,2,3,4,5,6,7,0),(102,1,2026001,0,2,3,4,5,6,7,0),"
            "(103,1,2026001,1,2,3,4,5,6,300,0),(104,1,2026001,1,NULL,3,4,5,6,7,0),"
            "(105,1,2026001,1,2,3,4,5,6,7,NULL),(106,1,2026001,7,6,5,4,3,2,1,0),"
            "(107,1,2026001,1,2,3,4,5.5,6,7,0)");
    }
};

// Builds the damaged-rows question the driver must show word for word, from the place it names and
// the count of rows.
std::string DamagedQuestion(const std::string& where, int damaged) {
    return where + "有 " + std::to_string(damaged) +
           " 注号码已损坏(不是1到35之间从小到大的七个号码,或过滤标记为空),不能当作号码处理。"
           "\r\n要删除这些损坏的号码后继续吗？按'否'不做任何改动。";
}

// The prompt answer is read as its leading number, rounded half to even: "2026001abc" gives
// 2026001, " 12.5" gives 12 and "13.5" gives 14, while "abc", a cancelled prompt, "-5" and "0.4"
// (rounded to 0) give no issue.
TEST_F(DriverTest, AnswersAreTheLeadingNumberRoundedHalfToEven) {
    struct Case {
        std::optional<std::string> answer;
        IssueNo issue;  // the issue the tickets are generated for; 0: none are
    };
    for (const Case& c : {Case{"2026001abc", 2026001}, Case{" 12.5", 12}, Case{"13.5", 14},
                          Case{"abc", 0}, Case{std::nullopt, 0}, Case{"-5", 0}, Case{"0.4", 0}}) {
        SCOPED_TRACE(c.answer.value_or("<cancelled>"));
        // Each case starts from an empty table, so eight tickets can only come from this case's
        // run.
        database_.db().exec("DELETE FROM 日志表");
        // Eight picks give eight tickets of seven numbers, one for each number left out.
        for (int n = 1; n <= 8; ++n) pick_.SetState(n, PickState::Picked);
        dialogs_.promptAnswers = {c.answer};
        driver_.RunPipelineButton(PipelineButton::Generate);
        // The second check makes sure the tickets carry the rounded issue, not merely that some
        // tickets were written.
        EXPECT_EQ(Count(), c.issue ? 8 : 0);
        EXPECT_EQ(
            database_.db()
                .execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 总期数=" + std::to_string(c.issue))
                .getInt(),
            c.issue ? 8 : 0);
    }
}

// Every button is run with Stop already pressed, so each leaves early by whatever path it takes;
// BeginStep must still have run, and EndStep must have undone all of it.
TEST_F(DriverTest, EveryOperationLeavesThePageIdle) {
    for (int b = 0; b < kPipelineButtonCount; ++b) {
        SCOPED_TRACE(b);
        // The view is assigned in place rather than replaced, because the driver and yield_ hold
        // references to this object.
        view_ = DriverView{};
        view_.stop = true;
        driver_.RunPipelineButton(static_cast<PipelineButton>(b));
        EXPECT_TRUE(view_.busyWhileRunning);
        EXPECT_FALSE(view_.busy);
        EXPECT_FALSE(view_.stop);
        EXPECT_FALSE(view_.stopVisible);
        EXPECT_FALSE(view_.barVisible);
        EXPECT_TRUE(view_.buttonsEnabled);
        ASSERT_FALSE(view_.captions.empty());
        EXPECT_EQ(view_.captions.back(), "");
    }
}

// Nine picks give 36 tickets; with every condition unticked and the Bao7 wheel, all 36 remain, and
// the test still expects one beep per condition.
TEST_F(DriverTest, WithBao7NothingIsReducedAndNoReductionIsReported) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    UntickAll();
    filters_.wheel = WheelOption::Bao7;
    dialogs_.promptAnswers = {"2026001"};

    driver_.RunPipelineButton(PipelineButton::FilterAndWheel);

    EXPECT_EQ(
        dialogs_.Texts(),
        (std::vector<std::string>{
            "请输入期号：\r\n\r\n[注意,由于不同期号对应的历史数据不同,其过滤缩水后的结果也会不"
            "相同！]",
            "全部条件过滤完成(详细请看右边的操作提示栏)！你选择了“不缩水”.全部的过滤缩水操作"
            "完成！"}));
    EXPECT_EQ(Count(), 36);
    EXPECT_EQ(view_.beeps, kConditionCount);
    const auto filtering =
        std::find(view_.captions.begin(), view_.captions.end(), "过滤缩水进行中。。。。。。");
    // Guards the indexing below: it fails both when the filtering caption is missing and when it
    // is the last entry.
    ASSERT_LT(filtering + 1, view_.captions.end());
    EXPECT_EQ(filtering[1], std::string(ConditionCatalogue::Name(1)) + "过滤进行中...");
}

// Condition 2 is ticked and its parameter rows 2000 to 2999 in 参数表 are zeroed; the expected texts
// show the first pass keeping 36 tickets and the second keeping none.
TEST_F(DriverTest, APassThatRejectsEveryTicketEndsTheLoopAndTheWheelKeepsNone) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    UntickAll();
    filters_.SetTicked(2, true);
    database_.db().exec("UPDATE 参数表 SET 值=0 WHERE 参数>=2000 AND 参数<3000");
    dialogs_.promptAnswers = {"2026001"};

    driver_.RunPipelineButton(PipelineButton::FilterAndWheel);

    const std::string first =
        std::string(ConditionCatalogue::Name(1)) + "：过滤完成，过滤后余 36 注！";
    const std::string second =
        std::string(ConditionCatalogue::Name(2)) + "：过滤完成，过滤后余 0 注！";
    const std::string wheel = "保 6 型缩水完成！缩水后余： 0 注。  ";
    // The pass lines are one entry of the box, so their block ends in a blank entry line.
    EXPECT_EQ(view_.tipText, wheel + "\r\n\r\n" + second + "\r\n\r\n" + first + "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(dialogs_.Texts().back(), wheel);
    EXPECT_EQ(Count(), 0);
}

// A stop pressed before the run is met before any ticket is read, so all 36 tickets remain.
TEST_F(DriverTest, AStoppedFilterRunDeletesNothingAndRunsNoWheel) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    UntickAll();
    dialogs_.promptAnswers = {"2026001"};
    // The player pressed Stop while the first pass ran.
    view_.stop = true;

    driver_.RunPipelineButton(PipelineButton::FilterAndWheel);

    const std::string stopped = "已停止：过滤缩水未完成,未删除任何号码,该期余 36 注！";
    EXPECT_EQ(dialogs_.Texts().size(), 2u);  // the prompt and the stop
    EXPECT_EQ(dialogs_.Texts().back(), stopped);
    // The stop came before the tickets were read: no pass ran.
    EXPECT_EQ(view_.tipText, stopped + "\r\n\r\n");
    EXPECT_EQ(Count(), 36);
    // The grid is still refreshed after a stop, so the player sees the table as it stands.
    EXPECT_GT(view_.refreshes, 0);
}

// With an empty table and a cancelled count prompt, the same message goes both to a dialog and to
// the tip box.
TEST_F(DriverTest, PickingWithoutTicketsOrACountSaysThereIsNothingToPick) {
    dialogs_.promptAnswers = {std::nullopt};
    driver_.RunPipelineButton(PipelineButton::PickBest);
    EXPECT_EQ(dialogs_.Texts().back(), "现在还没有号码可供挑选！(请先'初始化'然后'过滤缩水'再试.)");
    EXPECT_EQ(view_.tipText, "现在还没有号码可供挑选！(请先'初始化'然后'过滤缩水'再试.)\r\n\r\n");
}

TEST_F(DriverTest, AStopDuringFilterAndWheelEndsWhereItMayAndTellsWhatIsLeft) {
    // The caption shown while the wheel runs; a stop while it shows must still leave the tickets
    // the passes kept.
    const std::string wheelCaption =
        "正在进行缩水处理,这将花费较长的时间(具体跟机器速度、号码多少有关),请耐心等待。。。";
    struct Case {
        std::string phase;
        bool announced;    // the wheel was announced
        std::string text;  // the closing message; {left}: the tickets the table holds
    };
    const std::string firstPass = std::string(ConditionCatalogue::Name(1)) + "过滤进行中...";
    // A stop while the results or the marks are written undoes the writing.
    for (const Case& c : {
             Case{firstPass, false, "已停止：过滤缩水未完成,未删除任何号码,该期余 {left} 注！"},
             Case{"正在写入过滤结果。。。。。。", false,
                  "已停止：过滤缩水未完成,未删除任何号码,该期余 {left} 注！"},
             Case{wheelCaption, true, "已停止：全部条件过滤完成,缩水未进行,该期余 {left} 注！"},
             Case{"正在写入缩水结果。。。。。。", true,
                  "已停止：全部条件过滤完成,缩水未进行,该期余 {left} 注！"},
         }) {
        SCOPED_TRACE(c.phase);
        // Each case starts from an empty table, so the 36 generated tickets are the only rows the
        // checks count.
        database_.db().exec("DELETE FROM 日志表");
        Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        UntickAll();
        filters_.SetTicked(1, true);
        dialogs_.promptAnswers = {"2026001"};
        view_.tipText.clear();
        yield_.phase = c.phase;

        driver_.RunPipelineButton(PipelineButton::FilterAndWheel);
        yield_.phase.clear();

        const int left = Count();
        std::string text = c.text;
        // Replaces the six-character "{left}" placeholder with the count read from the table after
        // the run.
        text.replace(text.find("{left}"), 6, std::to_string(left));
        EXPECT_EQ(dialogs_.Texts().back(), text);
        EXPECT_EQ(view_.tipText.substr(0, text.size()), text);
        // No ticket may carry a wheel mark of 6 or a negative filter or wheel mark, so a stop
        // leaves no half-written marks.
        EXPECT_EQ(Count("缩水标记=6"), 0);
        EXPECT_EQ(Count("缩水标记<0 OR 过滤标记<0"), 0);  // nor rejected or dropped ones
        // Before the wheel is announced no pass result is kept, so all 36 remain; after it, the
        // table holds exactly the tickets with filter mark 1.
        EXPECT_EQ(left, c.announced ? Count("过滤标记=1") : 36);
        EXPECT_FALSE(view_.stop);  // and the stop is not carried into the next press
        const std::vector<std::string> texts = dialogs_.Texts();
        const bool announced = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("下一步保 6 型缩水") != std::string::npos;
        });
        EXPECT_EQ(announced, c.announced);
    }
}

// Condition 1 finishes and condition 2 is stopped mid-pass; the tip box names both, newest first,
// and nothing is deleted.
TEST_F(DriverTest, AStopDuringThePassNamesThePassAsStopped) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    UntickAll();
    filters_.SetTicked(2, true);
    dialogs_.promptAnswers = {"2026001"};
    yield_.phase = std::string(ConditionCatalogue::Name(2)) + "过滤进行中...";

    driver_.RunPipelineButton(PipelineButton::FilterAndWheel);

    const std::string stopped = "已停止：过滤缩水未完成,未删除任何号码,该期余 36 注！";
    EXPECT_EQ(view_.tipText, stopped + "\r\n\r\n" + ConditionCatalogue::Name(2) +
                                 "：已停止,本条件未过滤完,未删除任何号码！\r\n\r\n" +
                                 ConditionCatalogue::Name(1) +
                                 "：过滤完成，过滤后余 36 注！\r\n\r\n\r\n\r\n");
    EXPECT_EQ(Count(), 36);
}

// Eight tickets already exist for 2026001; the player agrees to replace them and then stops during
// generation, so the old eight must survive.
TEST_F(DriverTest, AStopRightAfterAnsweringYesKeepsTheOldTicketsAndWritesNone) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8});
    dialogs_.answers = {true};  // "是": replace the old tickets
    dialogs_.promptAnswers = {"2026001"};
    yield_.phase = "初始化进行中。。。。。。";

    driver_.RunPipelineButton(PipelineButton::Generate);

    EXPECT_EQ(Count(), 8);
    EXPECT_EQ(dialogs_.Texts().back(), "已停止：初始化选号未完成,未删除任何号码,该期余 8 注！");
}

// The draw for 2026001 is added, so the check has something to compare; the stop then comes while
// the tickets are read.
TEST_F(DriverTest, AStoppedPickOrCheckSaysSoWithWhatTheTableHolds) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    testing::InsertDraw(database_.db(), 2026001, {1, 2, 3, 4, 5, 6, 7}, 8);
    view_.gridIssue = 2026001;

    // Stopped while they read the tickets, both leave every ticket as it was.
    yield_.phase = "开奖核对进行中。。。。。。";
    driver_.RunPipelineButton(PipelineButton::CheckDraw);
    EXPECT_EQ(dialogs_.Texts().back(), "已停止：开奖核对未完成,未写入任何核对结果,该期余 36 注！");
    // A check stopped there writes no match result into any row.
    EXPECT_EQ(Count("基本号中 IS NOT NULL"), 0);

    const std::string before = Table();
    dialogs_.promptAnswers = {"5"};
    yield_.phase = "正在为您挑选号码。。。。。。";
    // The pick step returns Stopped and the table snapshot is unchanged, so no ticket was deleted
    // or marked.
    EXPECT_EQ(driver_.RunPipelineButton(PipelineButton::PickBest), StepOutcome::Stopped);
    EXPECT_EQ(dialogs_.Texts().back(), "已停止：精选号码未完成,未删除任何号码,该期余 36 注！");
    EXPECT_EQ(Table(), before);
}

// A savepoint left open on the driver's own connection stands for another write in progress.
TEST_F(DriverTest, NoStepStartsWhileAnotherWriteIsOpen) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8});
    // As the number analysis holds its savepoint while it yields to the window.
    database_.db().exec("SAVEPOINT analysis");
    for (int b = 0; b < kPipelineButtonCount; ++b) {
        SCOPED_TRACE(b);
        dialogs_.shown.clear();
        dialogs_.promptAnswers = {"2026001"};
        dialogs_.answers = {true};
        view_.busyWhileRunning = false;
        // Every button must be refused with the single message alone, before any step begins,
        // which busyWhileRunning staying false confirms.
        driver_.RunPipelineButton(static_cast<PipelineButton>(b));
        EXPECT_EQ(dialogs_.Texts(),
                  std::vector<std::string>{"号码运算正在写入数据,请等它完成后再操作！"});
        EXPECT_FALSE(view_.busyWhileRunning);
    }
    // Once the savepoint is released, the eight tickets are still there, so the refused steps
    // changed nothing.
    database_.db().exec("RELEASE analysis");
    EXPECT_EQ(Count(), 8);
}

// The steps find damaged rows while they read the rows they work on, and ask once, before
// they write anything. A step that rewrites marks is refused on "否"; the check and the
// export go on with the rows as they stand.
TEST_F(DriverTest, DamagedRowsAreNamedAndNeverTakenForTickets) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "tickets.xlsx";
    struct Case {
        PipelineButton button;
        std::string where;  // how the question names the rows' place
        bool readsAsTheyStand;
    };
    // Filter and pick rewrite marks and are refused on "否"; the check and the export read the rows
    // as they stand; the export names the whole table rather than an issue.
    for (const Case& c : {Case{PipelineButton::FilterAndWheel, "第2026001期", false},
                          Case{PipelineButton::PickBest, "第2026001期", false},
                          Case{PipelineButton::CheckDraw, "第2026001期", true},
                          Case{PipelineButton::Export, "日志表中", true}}) {
        for (bool deleteThem : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.button)) +
                         (deleteThem ? " yes" : " no"));
            database_.db().exec("DELETE FROM 日志表");
            database_.db().exec("DELETE FROM 历史记录");
            // Removing the file first makes the existence check below show that this run wrote it.
            std::filesystem::remove(file);
            Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
            testing::InsertDraw(database_.db(), 2026001, {1, 2, 3, 4, 5, 6, 7}, 8);
            AddDamagedRows();
            const std::string before = Table();
            view_.gridIssue = 2026001;
            view_.exportFile = file;
            // The pick step is asked for a count of 5; every other step is asked for the issue.
            dialogs_.promptAnswers = {c.button == PipelineButton::PickBest ? "5" : "2026001"};
            dialogs_.answers = {deleteThem};

            const StepOutcome outcome = driver_.RunPipelineButton(c.button);

            const std::vector<std::string> texts = dialogs_.Texts();
            // The question must be shown exactly once per run, whatever the step and the answer.
            EXPECT_EQ(std::count(texts.begin(), texts.end(), DamagedQuestion(c.where, 7)), 1);
            EXPECT_EQ(Count("ID>100"), deleteThem ? 0 : 7);
            if (deleteThem) {
                EXPECT_EQ(outcome, StepOutcome::Done);
                if (c.button == PipelineButton::PickBest) {
                    // After the damaged rows are deleted, 36 good tickets remain and the pick
                    // keeps 5 of them.
                    EXPECT_EQ(Count(), 5);
                }
            } else if (c.readsAsTheyStand) {
                EXPECT_EQ(outcome, StepOutcome::Done);
                // Kept as they stand, the seven damaged rows stay beside the 36 tickets: 43 rows
                // in all.
                EXPECT_EQ(Count(), 36 + 7);
            } else {
                EXPECT_EQ(outcome, StepOutcome::NotDone);
                EXPECT_EQ(Table(), before);
            }
            if (c.button == PipelineButton::CheckDraw) {
                // Rows kept count as the grid shows their matches: 105..107 read as 01..07, the
                // others as six basic numbers.
                EXPECT_EQ(texts.back(),
                          deleteThem ? "中奖统计(共 36 注)：一等奖 1 注,二等奖 7 注,三等奖 7 注,"
                                       "四等奖 21 注。"
                                     : "中奖统计(共 43 注)：一等奖 4 注,二等奖 7 注,三等奖 11 注,"
                                       "四等奖 21 注。");
            }
            if (c.button == PipelineButton::Export) {
                EXPECT_TRUE(std::filesystem::exists(file));
            }
        }
    }
}

// The player who keeps the damaged rows for a step that reads them as they stand is not asked
// again about the same rows; a step that rewrites marks still asks, and rows another program
// wrote since are asked about afresh.
TEST_F(DriverTest, DamagedRowsKeptAsTheyStandAreAskedAboutOnceUntilAnotherProgramWrites) {
    // The memo remembers the damaged rows the player already kept; only a driver built with it
    // skips asking again.
    DamagedRowsMemo memo;
    PipelineDriver driver(
        database_.db(), recentDraws_, caiPiao_, dialogs_, yield_, view_,
        PipelineInputs{pick_, filters_, zones_, nullptr, Settings{}.prizeTable, &memo});
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    testing::InsertDraw(database_.db(), 2026001, {1, 2, 3, 4, 5, 6, 7}, 8);
    database_.db().exec(
        "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记) "
        "VALUES (101,1,2026001,7,6,5,4,3,2,1,0)");
    view_.gridIssue = 2026001;
    // Counts every damaged-rows question shown since dialogs_ was last cleared.
    const auto asked = [this] {
        const std::vector<std::string> texts = dialogs_.Texts();
        return std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("注号码已损坏") != std::string::npos;
        });
    };

    dialogs_.answers = {false};
    // The first check asks and the row is kept; the second check finds the same row and does not
    // ask again.
    EXPECT_EQ(driver.RunPipelineButton(PipelineButton::CheckDraw), StepOutcome::Done);
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(driver.RunPipelineButton(PipelineButton::CheckDraw), StepOutcome::Done);
    EXPECT_EQ(asked(), 1);

    dialogs_.answers = {false};
    dialogs_.promptAnswers = {"5"};
    // Picking rewrites marks, so it asks even about the remembered row and is refused on "否",
    // leaving the 36 tickets plus the row: 37.
    EXPECT_EQ(driver.RunPipelineButton(PipelineButton::PickBest), StepOutcome::NotDone);
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(Count(), 37);

    // A second connection to the same file writes a new damaged row outside the driver's
    // connection.
    SQLite::Database other(database_.file(), SQLite::OPEN_READWRITE);
    other.exec(
        "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记) "
        "VALUES (102,1,2026001,1,2,3,4,5,6,7,NULL)");
    dialogs_.shown.clear();
    dialogs_.answers = {true};
    EXPECT_EQ(driver.RunPipelineButton(PipelineButton::CheckDraw), StepOutcome::Done);
    // The question counts both rows, the old one and the new one, and "是" deletes them both.
    EXPECT_EQ(dialogs_.Texts().front(), DamagedQuestion("第2026001期", 2));
    EXPECT_EQ(Count("ID>100"), 0);
}

TEST_F(DriverTest, AGenerationOnADamagedHistoryNamesTheRowInsteadOfWrappingTheIssue) {
    // 2147483647 is the largest value a 32-bit signed int holds, so the issue after it cannot be
    // held in such an int.
    database_.db().exec(
        "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号,已完成) "
        "VALUES (2147483647,1,2,3,4,5,6,7,8,'Y')");
    for (int n = 1; n <= 8; ++n) pick_.SetState(n, PickState::Picked);
    dialogs_.promptAnswers = {std::nullopt};

    driver_.RunPipelineButton(PipelineButton::Generate);

    // Only the damaged-issue message is shown: no issue prompt appears and no ticket is written.
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{DamagedIssueMessage(2147483647)});
    EXPECT_EQ(Count(), 0);
}

// A front end without a player (a script) learns from the outcome whether to go on.
TEST_F(DriverTest, EachStepSaysWhetherItDidItsWorkStoppedOrDidNot) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        PipelineButton button;
        StepOutcome outcome;
    };
    // Generates the 36 tickets of 01 to 09 for 2026001 in cases that need tickets in the table.
    const auto withTickets = [this] { Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9}); };
    const Case cases[] = {
        {"a pick written", [this] { dialogs_.promptAnswers = {"2026001"}; },
         PipelineButton::Generate, StepOutcome::Done},
        {"a cancelled prompt", [this] { dialogs_.promptAnswers = {std::nullopt}; },
         PipelineButton::Generate, StepOutcome::NotDone},
        {"a pick that gives no ticket",
         [this] {
             // A new PickPanel has nothing picked, but the loop below marks 1 to 8 before prepare
             // runs, so this case sets its own empty panel after that.
             pick_ = PickPanel{};
             dialogs_.promptAnswers = {"2026001"};
         },
         PipelineButton::Generate, StepOutcome::NotDone},
        {"a failed write",
         [this] {
             // The trigger aborts every insert into 日志表, so generation fails at its write; the
             // loop drops it before the next case.
             database_.db().exec(
                 "CREATE TRIGGER refuse BEFORE INSERT ON 日志表 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
             dialogs_.promptAnswers = {"2026001"};
         },
         PipelineButton::Generate, StepOutcome::NotDone},
        {"a stop while generating",
         [this] {
             dialogs_.promptAnswers = {"2026001"};
             yield_.phase = "初始化进行中。。。。。。";
         },
         PipelineButton::Generate, StepOutcome::Stopped},
        {"no ticket to filter", [this] { dialogs_.promptAnswers = {"2026001"}; },
         PipelineButton::FilterAndWheel, StepOutcome::NotDone},
        {"a filter run and wheel",
         [&] {
             withTickets();
             dialogs_.promptAnswers = {"2026001"};
         },
         PipelineButton::FilterAndWheel, StepOutcome::Done},
        {"a stop while filtering",
         [&] {
             withTickets();
             dialogs_.promptAnswers = {"2026001"};
             yield_.phase = std::string(ConditionCatalogue::Name(1)) + "过滤进行中...";
         },
         PipelineButton::FilterAndWheel, StepOutcome::Stopped},
        {"nothing to pick", [this] { dialogs_.promptAnswers = {"5"}; }, PipelineButton::PickBest,
         StepOutcome::NotDone},
        {"a pick of the best",
         [&] {
             withTickets();
             view_.gridIssue = 2026001;
             dialogs_.promptAnswers = {"5"};
         },
         PipelineButton::PickBest, StepOutcome::Done},
        {"no export file chosen", [] {}, PipelineButton::Export, StepOutcome::NotDone},
        {"a deletion cancelled", [this] { dialogs_.answers = {false}; }, PipelineButton::Delete,
         StepOutcome::NotDone},
        {"a deletion", [this] { dialogs_.answers = {true}; }, PipelineButton::Delete,
         StepOutcome::Done},
        {"a check without the draw",
         [&] {
             withTickets();
             view_.gridIssue = 2026001;
         },
         PipelineButton::CheckDraw, StepOutcome::NotDone},
    };
    // Each case starts with an empty table, no trigger, picks 1 to 8 and no grid issue, then
    // prepare adds what the case needs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database_.db().exec("DELETE FROM 日志表");
        database_.db().exec("DROP TRIGGER IF EXISTS refuse");
        for (int n = 1; n <= 8; ++n) pick_.SetState(n, PickState::Picked);
        view_.gridIssue = 0;
        c.prepare();

        EXPECT_EQ(driver_.RunPipelineButton(c.button), c.outcome);
        // Cleared after each run, so a stop phase set by one case cannot stop the next.
        yield_.phase.clear();
    }
}

TEST_F(DriverTest, ACheckIsFollowedByWhatTheTicketsWonPerPrizeLevel) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    testing::InsertDraw(database_.db(), 2026001, {1, 2, 3, 4, 5, 6, 7}, 8);
    view_.gridIssue = 2026001;
    driver_.RunPipelineButton(PipelineButton::CheckDraw);
    // Of the 36 tickets of 01..09: 01..07; six basic numbers with 09 (no special) or with
    // the special 08; five basic numbers with 08 and 09.
    const std::string summary =
        "中奖统计(共 36 注)：一等奖 1 注,二等奖 7 注,三等奖 7 注,四等奖 21 注。";
    // The best result and the tally go to dialogs in that order and to the tip box newest first.
    // The tally adds up to 1 + 7 + 7 + 21 = 36.
    EXPECT_EQ(dialogs_.Texts(),
              (std::vector<std::string>{
                  "开奖核对完成！恭喜您！！！最好成绩为：中7个号码！一等奖！！！", summary}));
    EXPECT_EQ(view_.tipText,
              summary + "\r\n\r\n" +
                  "开奖核对完成！恭喜您！！！最好成绩为：中7个号码！一等奖！！！\r\n\r\n");

    // The player's own table (six basic numbers win 大奖 with the special number too, as the
    // table names no level for that); a faulty one is named and the default counts.
    for (const auto& [table, expected] :
         {std::pair<std::string, std::string>{"6:大奖,5+1:小奖",
                                              "中奖统计(共 36 注)：大奖 14 注,小奖 21 注。"},
          {"6:大奖,,",
           "quorvex.ini 中的奖级设置 PrizeTable 有误：“”不是“中的基本号个数[+1]:"
           "奖级名称”(例如“6+1:二等奖”),已按默认奖级计算。\r\n" +
               summary}}) {
        SCOPED_TRACE(table);
        dialogs_.shown.clear();
        // A driver built with the table string as its prize table; the fixture's driver keeps the
        // default.
        PipelineDriver driver(database_.db(), recentDraws_, caiPiao_, dialogs_, yield_, view_,
                              PipelineInputs{pick_, filters_, zones_, nullptr, table});
        driver.RunPipelineButton(PipelineButton::CheckDraw);
        EXPECT_EQ(dialogs_.Texts().back(), expected);
    }
}

// The closing message names what the best ticket matched and the level the prize table gives
// it, as the tally that follows counts it.
TEST_F(DriverTest, TheCheckNamesTheBestTicketsMatchesAndItsLevelAsTheTallyDoes) {
    struct Case {
        std::vector<int> ticket;  // the pick of seven numbers: one ticket
        std::string table;
        std::string best;
        std::string tally;
    };
    // The default prize table is taken from Settings, so these cases follow whatever it holds.
    const std::string defaults = Settings{}.prizeTable;
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7},
         defaults,
         "开奖核对完成！恭喜您！！！最好成绩为：中7个号码！一等奖！！！",
         "一等奖 1 注"},
        {{1, 2, 3, 4, 5, 6, 8},
         defaults,
         "开奖核对完成！恭喜您！！！最好成绩为：中6个号码+特别号！二等奖！！！",
         "二等奖 1 注"},
        {{1, 2, 3, 4, 5, 8, 9},
         defaults,
         "开奖核对完成！恭喜您！！最好成绩为：中5个号码+特别号！四等奖！！",
         "四等奖 1 注"},
        {{1, 2, 3, 4, 5, 9, 10},
         defaults,
         "开奖核对完成！恭喜您！最好成绩为：中5个号码！五等奖！",
         "五等奖 1 注"},
        {{1, 2, 3, 8, 20, 21, 22},
         defaults,
         "开奖核对完成！最好成绩为：中3个号码+特别号！",
         "没有号码中奖"},
        {{1, 2, 3, 4, 5, 6, 8},
         "6:大奖,5+1:小奖",
         "开奖核对完成！恭喜您！！！最好成绩为：中6个号码+特别号！大奖！！！",
         "大奖 1 注"},
    };
    // A single draw, 1 to 7 with special 8, serves every case.
    testing::InsertDraw(database_.db(), 2026001, {1, 2, 3, 4, 5, 6, 7}, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        database_.db().exec("DELETE FROM 日志表");
        // The panel is reset so the seven numbers give exactly one ticket.
        pick_ = PickPanel{};
        Generate(2026001, c.ticket);
        view_.gridIssue = 2026001;
        PipelineDriver driver(database_.db(), recentDraws_, caiPiao_, dialogs_, yield_, view_,
                              PipelineInputs{pick_, filters_, zones_, nullptr, c.table});
        driver.RunPipelineButton(PipelineButton::CheckDraw);
        EXPECT_EQ(dialogs_.Texts(),
                  (std::vector<std::string>{c.best, "中奖统计(共 1 注)：" + c.tally + "。"}));
    }
}

// Ten picks give 120 tickets, which the Bao6 wheel reduces to 10; the smaller wheel then works on
// those 10.
TEST_F(DriverTest, TheSmallerWheelAsksForItsTimeAndAStopKeepsTheBestSetFound) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    UntickAll();
    filters_.wheel = WheelOption::Bao6;
    dialogs_.promptAnswers = {"2026001"};
    driver_.RunPipelineButton(PipelineButton::FilterAndWheel);
    ASSERT_EQ(Count(), 10);
    view_.gridIssue = 2026001;
    dialogs_.shown.clear();

    // A cancelled time prompt leaves the table as it was and shows nothing after the question.
    dialogs_.promptAnswers = {std::nullopt};
    driver_.RunPipelineButton(PipelineButton::SmallerWheel);
    EXPECT_EQ(Count(), 10);
    EXPECT_EQ(dialogs_.Texts().size(), 1u);  // the question only

    // A typo in the time is named, and nothing is tried.
    for (const char* typo : {"x5", "0", "-3", "90000"}) {
        dialogs_.shown.clear();
        dialogs_.promptAnswers = {typo};
        driver_.RunPipelineButton(PipelineButton::SmallerWheel);
        EXPECT_EQ(dialogs_.Texts().back(),
                  "“" + std::string(typo) + "”不是可用的时间！请输入1到86400之间的秒数,例如 30。");
        EXPECT_EQ(Count(), 10);
    }

    // Stopped as soon as a set of nine is found: the nine are written.
    dialogs_.shown.clear();
    dialogs_.promptAnswers = {"600"};
    // The stop is pressed when the caption reports nine tickets, so the best set found so far,
    // nine, is written.
    yield_.phase = "优化缩水进行中,保6型已减为 9 注。。。。。。";
    driver_.RunPipelineButton(PipelineButton::SmallerWheel);
    EXPECT_EQ(dialogs_.Texts().back(), "已停止：优化缩水保 6 型由 10 注减为 9 注。");
    EXPECT_EQ(view_.tipText.substr(0, view_.tipText.find("\r\n")),
              "已停止：优化缩水保 6 型由 10 注减为 9 注。");
    EXPECT_EQ(Count(), 9);
    // No pass ran, so no ticket carries a filter mark other than 0.
    EXPECT_EQ(Count("缩水标记=6 AND 过滤标记=0"), 9);
    // The nine kept tickets are numbered 1 to 9 again in 序号.
    EXPECT_EQ(database_.db().execAndGet("SELECT MAX(序号) FROM 日志表").getInt(), 9);
}

TEST_F(DriverTest, TheCheckOfSeveralDrawsTellsWhatTheTicketsWouldHaveWon) {
    Generate(2026012, {1, 2, 3, 4, 5, 6, 7, 8});
    // Eleven draws of 1 to 5, 20 and 21; only 2026011 has special 06, the rest have 30.
    for (IssueNo issue = 2026001; issue <= 2026011; ++issue)
        testing::InsertDraw(database_.db(), issue, {1, 2, 3, 4, 5, 20, 21},
                            issue == 2026011 ? 6 : 30);
    view_.gridIssue = 2026012;

    // The range is given newest issue first and is still taken as 2026010 to 2026011, two issues.
    dialogs_.promptAnswers = {"2026011-2026010"};
    driver_.RunPipelineButton(PipelineButton::CheckDrawRange);
    // The eight tickets of 01..08 each leave one number out: four basic numbers when it is one
    // of 01..05, five otherwise; 2026011's special 06 is in all but one.
    EXPECT_EQ(dialogs_.Texts().back(),
              "多期核对完成！共核对 2 期,合计：四等奖 2 注,五等奖 4 注,六等奖 5 注,七等奖 5 注。"
              "(每一期的结果请看右边的操作提示栏)");
    EXPECT_NE(view_.tipText.find(
                  "第2026010期：最好成绩中5个号码,五等奖 3 注,七等奖 5 注\r\n"
                  "第2026011期：最好成绩中5个号码+特别号,四等奖 2 注,五等奖 1 注,六等奖 5 注\r\n"),
              std::string::npos)
        << view_.tipText;

    dialogs_.shown.clear();
    // Text with no two issues is named as not a range.
    dialogs_.promptAnswers = {"下一期"};
    driver_.RunPipelineButton(PipelineButton::CheckDrawRange);
    EXPECT_EQ(dialogs_.Texts().back(),
              "“下一期”不是期号范围！请输入两个期号,例如 2024001-2024050。");
}

TEST_F(DriverTest, ARequestThatGivesEveryValueAsksForNone) {
    // Three draws exist before issue 2026004, so the range check has issues to compare.
    for (IssueNo issue = 2026001; issue <= 2026003; ++issue)
        testing::InsertDraw(database_.db(), issue, {1, 2, 3, 4, 5, 20, 21}, 30);
    for (int n = 1; n <= 9; ++n) pick_.SetState(n, PickState::Picked);
    UntickAll();
    filters_.wheel = WheelOption::Bao7;
    struct Case {
        const char* name;
        StepRequest request;
        StepOutcome outcome;
        int tickets;  // in the table afterwards
    };
    // The cases run in order on one table: 36 generated, all 36 kept by Bao7, 5 picked, the range
    // check leaving 5, and the smaller wheel declining with no wheel to shrink.
    const Case cases[] = {
        {"generate", GenerateRequest{2026004}, StepOutcome::Done, 36},
        {"filter", FilterRequest{2026004}, StepOutcome::Done, 36},
        {"pick-best", PickBestRequest{2026004, 5}, StepOutcome::Done, 5},
        {"check-range", RangeCheckRequest{2026004, IssueRange{2026001, 2026003}}, StepOutcome::Done,
         5},
        {"smaller-wheel (no wheel to shrink)", OptimizeRequest{2026004, std::chrono::seconds(1)},
         StepOutcome::NotDone, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.shown.clear();
        dialogs_.promptAnswers.clear();
        // Run takes every value from the request, so no prompt answer is scripted; on failure the
        // dialog texts are printed.
        EXPECT_EQ(driver_.Run(c.request), c.outcome) << ::testing::PrintToString(dialogs_.Texts());
        EXPECT_EQ(Count(), c.tickets);
        // An unscripted prompt would have been recorded among the texts.
        for (const std::string& text : dialogs_.Texts())
            EXPECT_EQ(text.find("请输入"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace quorvex
