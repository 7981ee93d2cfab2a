#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "filters/ConditionCatalogue.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/QuietDriverView.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::FakeDialogs;

constexpr IssueNo kIssue = 2026001;

// The ticket page as the driver meets it, with the window's one stop flag.
class StopView final : public Quiet<PipelineDriverView> {
  public:
    bool stop = false;
    std::string tipText;
    std::string caption;

    void ShowTip(const std::string& text, bool prepend) override {
        tipText = prepend ? text + "\r\n\r\n" + tipText : text + "\r\n\r\n";
    }
    void SetFrameCaption(const std::string& text) override { caption = text; }
    void SetProgressVisible(bool) override {}
    void ShowTicketPage() override {}
    void BeginStep(StepStop&) override {}
    // The page forgets the Stop pressed for the step and clears its caption.
    void EndStep() override {
        stop = false;
        caption.clear();
    }
    bool StopRequested() const override { return stop; }
    IssueNo CurrentGridIssue() override { return kIssue; }
    void KeepCurrentIssue(IssueNo) override {}
    std::optional<std::filesystem::path> ChooseExportFile(const std::filesystem::path&) override {
        return std::nullopt;
    }
    void OpenExportedFile(const std::filesystem::path&) override {}
};

// The player presses Stop the k-th time the window is served: between two rows of a loop or
// inside a running statement, wherever that turn falls; or, with phase set, at the k-th turn
// between two rows while the status line shows the phase.
class StopAtTurn final : public Yield {
  public:
    explicit StopAtTurn(StopView& view) : view_(view) {}
    long stopAt = 0;  // 0: never
    long turns = 0;
    std::string phase;

    bool Pump() override { return Turn(); }
    bool PumpWithinStatement() override { return phase.empty() ? Turn() : view_.stop; }

  private:
    bool Turn() {
        if (!phase.empty() && view_.caption != phase) return view_.stop;
        if (++turns >= stopAt && stopAt > 0) view_.stop = true;
        return view_.stop;
    }
    StopView& view_;
};

// Lets a test look at the table while a message is up.
class WatchedDialogs final : public FakeDialogs {
  public:
    std::function<void(const std::string&)> onShow;

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        if (onShow) onShow(text);
        FakeDialogs::ShowMessage(text, icon, title);
    }
};

struct Row {
    int id;
    int serial;
    std::vector<int> cells;  // 号码1..号码7 and the five marks
    bool operator==(const Row&) const = default;
};

class StopAnywhereTest : public ::testing::Test {
  protected:
    testing::TestDatabase database_;
    SQLite::Database& db_ = database_.db();
    HistoryWindow recentDraws_;
    CaiPiao caiPiao_;
    WatchedDialogs dialogs_;
    StopView view_;
    StopAtTurn yield_{view_};
    PickPanel pick_;
    FilterSettings filters_;
    NumberZones zones_;
    PipelineDriver driver_{db_,
                           recentDraws_,
                           caiPiao_,
                           dialogs_,
                           yield_,
                           view_,
                           PipelineInputs{pick_, filters_, zones_}};

    void SetUp() override {
        LoadNumberZones(db_, zones_);
        // Sums below 125 are refused, so the filter rejects some tickets and keeps others.
        db_.exec("UPDATE 参数表 SET 值=1");
        db_.exec("UPDATE 参数表 SET 值=0 WHERE 参数 BETWEEN 1000 AND 1124");
        for (int n = 1; n <= kConditionCount; ++n) filters_.SetTicked(n, n <= 4 || n == 8);
        testing::InsertDraw(db_, kIssue, {3, 5, 8, 11, 13, 14, 16}, 2);
    }

    // count numbers from 13 on: their tickets' sums lie on both sides of 125.
    void Pick(int count) {
        for (int n = kLowestNumber; n <= kHighestNumber; ++n)
            pick_.SetState(n, n >= 13 && n < 13 + count ? PickState::Picked : PickState::Unpicked);
    }
    // Generates the issue's tickets with nobody pressing Stop; keepOld answers the question
    // about the tickets already there.
    void Generate(int count, bool keepOld = false) {
        Pick(count);
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        dialogs_.answers = {!keepOld};
        yield_.stopAt = 0;
        driver_.RunPipelineButton(PipelineButton::Generate);
    }

    std::vector<Row> Rows() {
        SQLite::Statement query(
            db_,
            "SELECT ID,序号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
            "IFNULL(过滤标记,99),IFNULL(缩水标记,99),IFNULL(精选标记,99),"
            "IFNULL(基本号中,99),IFNULL(特别号中,99) FROM 日志表 WHERE 总期数=" +
                std::to_string(kIssue) + " ORDER BY ID");
        std::vector<Row> rows;
        while (query.executeStep()) {
            Row row{query.getColumn(0).getInt(), query.getColumn(1).getInt(), {}};
            for (int c = 2; c < 14; ++c) row.cells.push_back(query.getColumn(c).getInt());
            rows.push_back(row);
        }
        return rows;
    }
    static bool SerialsDistinct(const std::vector<Row>& rows) {
        std::set<int> serials;
        for (const Row& row : rows) serials.insert(row.serial);
        return serials.size() == rows.size();
    }
};

struct Case {
    const char* name;
    std::function<void()> prepare;  // the table before the press
    PipelineButton button;
    std::vector<std::optional<std::string>> prompts;
    std::vector<bool> answers;
};

// Stop pressed at turns the window gets during a step, between rows and inside statements:
// whatever the phase, the table afterwards is one the closing message describes and
// never holds a rejected, dropped or unpicked ticket, and a stop is never passed over.
TEST_F(StopAnywhereTest, AStopAtAnyTurnLeavesATableTheMessageTellsTruly) {
    const std::string issue = std::to_string(kIssue);
    const std::vector<Case> cases = {
        {"replace the tickets",
         [this] { Generate(11); },
         PipelineButton::Generate,
         {issue},
         {true}},
        {"filter and wheel 5",
         [this] {
             Generate(11);
             filters_.wheel = WheelOption::Bao5;
         },
         PipelineButton::FilterAndWheel,
         {issue},
         {}},
        {"filter and keep every ticket, repeats among them",
         [this] {
             Generate(10);
             Generate(10, true);
             filters_.wheel = WheelOption::Bao7;
         },
         PipelineButton::FilterAndWheel,
         {issue},
         {}},
        {"pick the best", [this] { Generate(11); }, PipelineButton::PickBest, {"50"}, {}},
        {"check the draw", [this] { Generate(11); }, PipelineButton::CheckDraw, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto press = [&](long stopAt) {
            db_.exec("DELETE FROM 日志表");
            c.prepare();
            dialogs_.shown.clear();
            dialogs_.promptAnswers.assign(c.prompts.begin(), c.prompts.end());
            dialogs_.answers.assign(c.answers.begin(), c.answers.end());
            yield_.turns = 0;
            yield_.stopAt = stopAt;
            return driver_.RunPipelineButton(c.button);
        };
        ASSERT_EQ(press(0), StepOutcome::Done);
        const long turns = yield_.turns;
        const std::vector<Row> done = Rows();
        ASSERT_GT(turns, 20);

        // The first turns, where the replaced tickets are being deleted, and thirty spread
        // over the rest.
        std::set<long> stops = {1, 2, 3, 4, 5, 6, 7, 8};
        constexpr long kSamples = 30;
        for (long sample = 1; sample <= kSamples; ++sample) stops.insert(turns * sample / kSamples);
        for (const long k : stops) {
            SCOPED_TRACE("stop at turn " + std::to_string(k) + " of " + std::to_string(turns));
            db_.exec("DELETE FROM 日志表");
            c.prepare();
            const std::vector<Row> before = Rows();
            const StepOutcome outcome = press(k);
            const std::vector<Row> after = Rows();
            // The closing message; the check's prize tally may follow it.
            const std::vector<std::string> texts = dialogs_.Texts();
            const auto closing = std::find_if(texts.begin(), texts.end(), [](const auto& text) {
                return text.rfind("已停止：", 0) == 0 || text.rfind("停止来得太晚,", 0) == 0;
            });
            ASSERT_NE(closing, texts.end()) << texts.back();
            const std::string said = *closing;

            EXPECT_NE(outcome, StepOutcome::NotDone) << said;
            for (const Row& row : after)
                for (int mark = 7; mark < 10; ++mark) ASSERT_GE(row.cells[mark], 0) << said;
            if (SerialsDistinct(before)) {
                EXPECT_TRUE(SerialsDistinct(after)) << said;
            }
            const std::size_t left = said.find("该期余 ");
            if (left != std::string::npos) {
                EXPECT_EQ(said.substr(left, said.find(" 注", left + 10) - left),
                          "该期余 " + std::to_string(after.size()))
                    << said;
            }
            const bool late = said.rfind("停止来得太晚,", 0) == 0;
            if (said.find("未删除任何号码") != std::string::npos ||
                said.find("未写入任何核对结果") != std::string::npos) {
                EXPECT_EQ(after, before) << said;
            }
            if (late) {
                EXPECT_EQ(after, done) << said;
            }
            // 保七型 leaves nothing undecided, whatever the stop cut short.
            EXPECT_EQ(said.find("保 7 型"), std::string::npos) << said;
        }
    }
}

// The last write's commit cannot be taken back: a Stop pressed while it is made is answered,
// and the table is the one the step would have left without it.
TEST_F(StopAnywhereTest, AStopWhileTheLastWriteCommitsIsToldItCameTooLate) {
    struct Commits {
        StopView* view;
        int made = 0;
        int stopAt = 0;
    };
    for (const WheelOption wheel : {WheelOption::Bao5, WheelOption::Bao7}) {
        SCOPED_TRACE(WheelGuarantee(wheel));
        filters_.wheel = wheel;
        Commits commits{&view_};
        auto press = [&](int stopAt) {
            db_.exec("DELETE FROM 日志表");
            Generate(11);
            dialogs_.shown.clear();
            dialogs_.promptAnswers = {std::to_string(kIssue)};
            commits.made = 0;
            commits.stopAt = stopAt;
            sqlite3_commit_hook(
                db_.getHandle(),
                [](void* data) {
                    auto* c = static_cast<Commits*>(data);
                    if (++c->made == c->stopAt) c->view->stop = true;
                    return 0;
                },
                &commits);
            const StepOutcome outcome = driver_.RunPipelineButton(PipelineButton::FilterAndWheel);
            sqlite3_commit_hook(db_.getHandle(), nullptr, nullptr);
            return outcome;
        };
        ASSERT_EQ(press(0), StepOutcome::Done);
        const std::vector<Row> done = Rows();
        const int last = commits.made;

        press(last);

        EXPECT_EQ(Rows(), done);
        const std::string expected =
            wheel == WheelOption::Bao7
                ? "停止来得太晚,全部条件过滤完成(详细请看右边的操作提示栏)！你选择了“不缩水”."
                  "全部的过滤缩水操作完成！"
                : "停止来得太晚,保 5 型缩水完成！缩水后余： " + std::to_string(done.size()) +
                      " 注。  ";
        EXPECT_EQ(dialogs_.Texts().back(), expected);
    }
}

// "不缩水" says the whole step is done: by the time it shows, every ticket but a repeat of an
// earlier one carries the mark 7 and the 序号 of its place, as the wheel would leave them.
TEST_F(StopAnywhereTest, KeepingEveryTicketIsDoneWhenItsBoxShows) {
    Generate(10);
    Generate(10, true);  // every ticket twice
    filters_.wheel = WheelOption::Bao7;
    dialogs_.promptAnswers = {std::to_string(kIssue)};
    std::vector<Row> shown;
    dialogs_.onShow = [&](const std::string& text) {
        if (text.find("不缩水") != std::string::npos) shown = Rows();
    };

    EXPECT_EQ(driver_.RunPipelineButton(PipelineButton::FilterAndWheel), StepOutcome::Done);

    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, Rows());
    std::set<std::vector<int>> tickets;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].serial, static_cast<int>(i) + 1);
        EXPECT_EQ(shown[i].cells[8], 7);  // 缩水标记
        EXPECT_TRUE(
            tickets.insert(std::vector<int>(shown[i].cells.begin(), shown[i].cells.begin() + 7))
                .second);
    }
}

// A stop that lands on a pass's last ticket finds the pass done: its line says what it kept.
TEST_F(StopAnywhereTest, AStopOnAPassLastTicketLeavesThePassLineWhole) {
    const std::string name = ConditionCatalogue::Name(1);
    struct Case {
        long turn;  // of the pass's 330 tickets, the one Stop lands on
        std::string line;
    };
    for (const Case& c : {Case{329, name + "：已停止,本条件未过滤完,未删除任何号码！"},
                          Case{330, name + "：过滤完成，过滤后余 {kept} 注！"}}) {
        SCOPED_TRACE(c.turn);
        db_.exec("DELETE FROM 日志表");
        Generate(11);
        const int kept = db_.execAndGet(
                                "SELECT COUNT(*) FROM 日志表 WHERE "
                                "号码1+号码2+号码3+号码4+号码5+号码6+号码7>=125")
                             .getInt();
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        view_.tipText.clear();
        yield_.turns = 0;
        yield_.stopAt = c.turn;
        yield_.phase = name + "过滤进行中...";

        driver_.RunPipelineButton(PipelineButton::FilterAndWheel);
        yield_.phase.clear();

        std::string line = c.line;
        if (line.find("{kept}") != std::string::npos)
            line.replace(line.find("{kept}"), 6, std::to_string(kept));
        EXPECT_EQ(view_.tipText, "已停止：过滤缩水未完成,未删除任何号码,该期余 330 注！\r\n\r\n" +
                                     line + "\r\n\r\n\r\n\r\n");
        EXPECT_EQ(Rows().size(), 330u);
    }
}

}  // namespace
}  // namespace quorvex
