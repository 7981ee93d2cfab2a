// The history page's operations: the grid of draws, "自动更新", the entry row's "手工更新" and the
// grid's removal of a draw.
#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/HistoryView.h"
#include "cli/HistoryWork.h"
#include "cli/Output.h"
#include "cli/StoppableStep.h"
#include "cli/WholeNumber.h"
#include "history/DrawEntry.h"
#include "history/HistoryDriver.h"
#include "history/HistoryTable.h"
#include "history/OnlineUpdate.h"
#include "history/UpdateMessages.h"
#include "model/Numbers.h"
#include "store/LatestIssue.h"

namespace quorvex::cli {
namespace {

int ShowHistory(Session& session) {
    const HistoryTable table = ReadHistoryTable(session.Db());
    if (session.JsonOutput())
        PrintHistoryJson(std::cout, table);
    else
        PrintHistoryTable(std::cout, table);
    return kExitOk;
}

// What "自动更新" says about the result, and whether it counts as done.
struct UpdateVerdict {
    std::string message;
    bool done;
};

UpdateVerdict JudgeUpdate(const OnlineUpdateResult& result) {
    // Nothing new is no failure: the history is as the text has it.
    const bool done =
        result.outcome == UpdateOutcome::Stored || result.outcome == UpdateOutcome::FoundNoDraw;
    return {DescribeUpdate(result).text, done};
}

void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "quorvex-cli: " << text.toStdString() << '\n';
}

int Update(Session& session, const std::string& givenUrl) {
    StoppableStep step(session, "已停止：自动更新未完成,历史记录未作更改！",
                       "停止请求到达时自动更新已经完成。");
    const std::string url = givenUrl.empty() ? session.AppSettings().updateUrl : givenUrl;
    // The fetch waits for the reply in Qt's event loop.
    int argc = 1;
    char name[] = "quorvex-cli";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    // Qt's own notes on a failed transfer are no concern of the caller, who is told the
    // outcome in the program's words.
    const QtMessageHandler previous = qInstallMessageHandler(QuietQtNotes);
    HistoryWork work(session);
    // Ctrl+C ends the fetch, or the storing before it is kept.
    const OnlineUpdateResult result = work.driver.Update(
        url, step.StopBetweenDraws(), [&step] { return step.Interruption().Requested(); });
    qInstallMessageHandler(previous);
    if (result.outcome != UpdateOutcome::Stored) step.StopIfRequested();
    const UpdateVerdict verdict = JudgeUpdate(result);
    if (session.JsonOutput()) {
        PrintJson(std::cout, {{"url", url},
                              {"saved", result.outcome == UpdateOutcome::Stored ? result.found : 0},
                              {"message", verdict.message}});
    } else if (verdict.done) {
        std::cout << OneLine(verdict.message) << '\n';
    }
    if (!verdict.done) throw CommandFailure(kExitFailed, OneLine(verdict.message));
    step.TellIfTooLate();
    return kExitOk;
}

struct DrawArguments {
    std::string issue;
    std::vector<std::string> numbers;  // the seven basic numbers, then the special number
    bool anyIssue = false;
    Draw draw;  // the arguments, read
};

// The entry row's boxes by the names the history gives them: 号码1..号码7, then 特别号.
std::string BoxName(int box) {
    return box == kDrawEntryBoxCount - 1 ? "特别号" : "号码" + std::to_string(box);
}

// Reads the draw once the arguments are parsed. The entry row tells the player to look at its
// boxes again; here the argument at fault is named with what is wrong with it.
void ReadDrawArguments(DrawArguments& arguments) {
    DrawEntryTexts boxes;
    boxes[0] = arguments.issue;
    std::copy(arguments.numbers.begin(), arguments.numbers.end(), boxes.begin() + 1);
    if (const std::string fault = WholeNumberFault(boxes[0], 1, kHighestIssue); !fault.empty())
        throw CLI::ValidationError("期号" + fault);
    for (int box = 1; box < kDrawEntryBoxCount; ++box) {
        const std::string fault = WholeNumberFault(boxes[box], kLowestNumber, kHighestNumber);
        if (!fault.empty()) throw CLI::ValidationError(BoxName(box) + fault);
    }
    const std::optional<DrawEntryFault> fault = FindDrawEntryFault(boxes);
    if (fault && fault->kind == DrawEntryFault::NumberRepeated)
        throw CLI::ValidationError(BoxName(fault->box) + "“" + boxes[fault->box] +
                                   "”与前面的号码重复,一期的八个号码各不相同");
    arguments.draw = ReadDrawEntry(boxes);
}

// Ends the command with what the driver said about the change, if anything.
void FailOn(DrawChangeOutcome outcome, std::int64_t issue) {
    if (const std::optional<HistoryMessage> message = DrawChangeMessage(outcome, issue))
        throw CommandFailure(kExitFailed, OneLine(message->text));
}

int AddDraw(Session& session, const DrawArguments& arguments) {
    const Draw& draw = arguments.draw;
    const StoppableStep step(
        session,
        "已停止：第 " + std::to_string(draw.issue) + " 期的开奖数据没有保存,历史记录未作更改！",
        "停止请求到达时保存已经完成。");
    // The draw is saved in one short transaction: once begun, it is finished.
    HistoryWork work(session, [&step] { step.StopIfRequested(); });
    // The window asks before saving an issue that is not the next one; --yes is the answer.
    if (arguments.anyIssue) work.dialogs.answers.push_back(true);
    const DrawChangeOutcome outcome = work.driver.AddDraw(draw);
    if (outcome == DrawChangeOutcome::Declined)
        throw CommandFailure(kExitFailed, work.unanswered + " (--yes saves it)");
    FailOn(outcome, draw.issue);

    HistoryTable stored = ReadHistoryTable(session.Db());
    std::erase_if(stored.rows, [&](const std::vector<HistoryCell>& row) {
        return row.empty() || row[0] != HistoryCell(std::int64_t{draw.issue});
    });
    if (session.JsonOutput())
        PrintHistoryJson(std::cout, stored);
    else
        PrintHistoryTable(std::cout, stored);
    step.TellIfTooLate();
    return kExitOk;
}

std::string DrawText(std::int64_t issue, const DrawNumbers& numbers) {
    std::string drawn;
    for (int i = 0; i < kSpecialNumberIndex; ++i) drawn += TwoDigits(numbers[i]) + " ";
    return "第 " + std::to_string(issue) + " 期的开奖数据(" + drawn + "特别号 " +
           TwoDigits(numbers[kSpecialNumberIndex]) + ")";
}

int RemoveStoredDraw(Session& session, std::int64_t issue) {
    const StoppableStep step(
        session, "已停止：第 " + std::to_string(issue) + " 期的开奖数据没有删除,历史记录未作更改！",
        "停止请求到达时删除已经完成。");
    // The removal is one short transaction: once begun, it is finished.
    HistoryWork work(session, [&step] { step.StopIfRequested(); });
    // Naming the issue is the command's answer to the window's question.
    work.dialogs.answers.push_back(true);
    const DrawRemoval removal = work.driver.RemoveStoredDraw(issue);
    FailOn(removal.outcome, issue);
    const DrawNumbers& numbers = removal.numbers;
    if (session.JsonOutput()) {
        PrintJson(std::cout, {{"removed", issue},
                              {"numbers", std::vector<int>(numbers.begin(), numbers.end() - 1)},
                              {"special", numbers.back()}});
    } else {
        std::cout << "已删除" << DrawText(issue, numbers) << '\n';
    }
    step.TellIfTooLate();
    return kExitOk;
}

}  // namespace

void AddHistoryCommands(CLI::App& app, CommandTable& table) {
    table.Add(app, "history", "List the stored draws with their statistics (历史记录)",
              ShowHistory);

    auto url = std::make_shared<std::string>();
    CLI::App* update = table.Add(
        app, "update", "Fetch new draws from the update text (自动更新)",
        [url](Session& session) { return Update(session, *url); }, FolderUse::Writes);
    update->add_option("url", *url,
                       "Address of the update text; default: UpdateUrl of quorvex.ini");

    auto draw = std::make_shared<DrawArguments>();
    CLI::App* add = table.Add(
        app, "add-draw", "Store a draw with its statistics (手工更新)",
        [draw](Session& session) { return AddDraw(session, *draw); }, FolderUse::Writes);
    add->add_option("issue", draw->issue, "The draw's issue, e.g. 2024001")->required();
    add->add_option("numbers", draw->numbers, "The seven basic numbers, then the special number")
        ->expected(8)
        ->required();
    add->add_flag("--yes", draw->anyIssue,
                  "Save an issue other than the next one without asking (a correction, a gap)");
    add->callback([draw] { ReadDrawArguments(*draw); });

    auto issue = std::make_shared<std::int64_t>(0);
    CLI::App* remove =
        table.Add(app, "remove-draw", "Remove a stored draw; the later draws are measured again",
                  [issue](Session& session) { return RemoveStoredDraw(session, *issue); });
    // Wide, as a damaged row's issue may be.
    remove->add_option("issue", *issue, "The stored draw's issue")
        ->required()
        ->transform(WholeNumber(0, std::numeric_limits<std::int64_t>::max()));
}

}  // namespace quorvex::cli
