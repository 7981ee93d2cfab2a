#include "pipeline/PipelineDriver.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <ctime>
#include <limits>

#include "filters/ConditionCatalogue.h"
#include "filters/FilterRun.h"
#include "model/LeadingNumber.h"
#include "pipeline/BestResult.h"
#include "pipeline/CheckDraw.h"
#include "pipeline/DeleteTickets.h"
#include "pipeline/DrawRangeCheck.h"
#include "pipeline/ExportTickets.h"
#include "pipeline/GenerateTickets.h"
#include "pipeline/PickBest.h"
#include "pipeline/PickMasks.h"
#include "pipeline/wheel/SmallerWheel.h"
#include "pipeline/wheel/WheelReduce.h"
#include "store/DiskFull.h"
#include "store/IdRangeWrite.h"
#include "store/LatestIssue.h"
#include "store/LongStep.h"
#include "store/StopCut.h"

namespace quorvex {
namespace {

constexpr const char* kCrLf = "\r\n";

constexpr const char* kIssuePrompt =
    "请输入期号：\r\n\r\n[注意,由于不同期号对应的历史数据不同,其过滤缩水后的结果也会不相同！]";
constexpr const char* kCountPrompt = "您希望精选出多少注号码？";
constexpr const char* kBudgetPrompt =
    "请输入优化缩水寻找更少号码的时间(秒)：\r\n\r\n"
    "[时间越长,找到的号码可能越少；中途可以'停止',保留已找到的最好结果]";
constexpr const char* kDefaultBudgetSeconds = "30";
constexpr std::int64_t kLongestBudgetSeconds = 24 * 60 * 60;
constexpr const char* kRangePrompt =
    "请输入要核对的期号范围(例如 2024001-2024050)：\r\n\r\n"
    "[用上表中当前这一期的号码,与历史记录中这些期的开奖号码核对,看看会中什么奖]";

constexpr const char* kGeneratingCaption = "初始化进行中。。。。。。";
constexpr const char* kFilteringCaption = "过滤缩水进行中。。。。。。";
constexpr const char* kPassCaption = "过滤进行中...";
constexpr const char* kWheelCaption =
    "正在进行缩水处理,这将花费较长的时间(具体跟机器速度、号码多少有关),请耐心等待。。。";
constexpr const char* kPickingCaption = "正在为您挑选号码。。。。。。";
constexpr const char* kExportingCaption = "导出进行中。。。。。。";
constexpr const char* kCheckingCaption = "开奖核对进行中。。。。。。";
constexpr const char* kSmallerWheelCaption = "优化缩水进行中。。。。。。";
constexpr const char* kRangeCheckingCaption = "多期核对进行中。。。。。。";
constexpr const char* kAssemblingCaption = "正在生成Excel文件。。。。。。";
constexpr const char* kCountingCaption = "正在统计该期号码。。。。。。";
constexpr const char* kDeletingWheeledCaption = "正在删除缩水去掉的号码。。。。。。";
constexpr const char* kDeletingUnpickedCaption = "正在删除未选中的号码。。。。。。";
constexpr const char* kDeletingAllCaption = "正在删除全部记录。。。。。。";

constexpr const char* kNothingToFilter = "无号码要过滤缩水！请先'初始化'！";
constexpr const char* kPassDone = "：过滤完成，过滤后余 ";
constexpr const char* kPassStopped = "：已停止,本条件未过滤完,未删除任何号码！";
constexpr const char* kNoWheel =
    "全部条件过滤完成(详细请看右边的操作提示栏)！你选择了“不缩水”.全部的过滤缩水操作完成！";
constexpr const char* kWheelNext = "全部条件过滤完成(详细请看右边的操作提示栏)！下一步保 ";
constexpr const char* kNothingToPick = "现在还没有号码可供挑选！(请先'初始化'然后'过滤缩水'再试.)";
constexpr const char* kConfirmDelete = "确认要删除全部记录吗？";
constexpr const char* kExportStopped = "已停止：导出未完成,没有写入文件,日志表未改动！";
constexpr const char* kExportFailed = "无法正常导出数据！文件未能写入：";
// Failures of the driver's own statements; the steps tell the player about theirs.
constexpr const char* kStepFailed = "数据库操作失败,本次操作未能完成！";

constexpr int kFilterProgressMaximum = 16;
constexpr int kPickProgressMaximum = 3;

std::string Num(std::int64_t value) {
    return std::to_string(value);
}

std::string Exclaimed(const std::string& text, int marks) {
    std::string exclaimed = text;
    for (int i = 0; i < marks; ++i) exclaimed += "！";
    return exclaimed;
}

// The praise, and the marks after the level, grow with the numbers of the draw the best ticket
// holds, up to three.
std::string CheckMessage(const BestResult& best, const PrizeTable& prizes) {
    const int drawn = best.Drawn();
    const std::string praise = drawn <= 4 ? "" : Exclaimed("恭喜您", drawn - 4);
    std::string text = "开奖核对完成！" + praise + "最好成绩为：" + MatchedText(best) + "！";
    if (best.level) text += Exclaimed(prizes.Levels()[*best.level].name, std::max(1, drawn - 4));
    return text;
}

// The bar and caption a step shows while it runs, its stop button within reach.
void ShowStepProgress(PipelineDriverView& view, int maximum, const char* caption) {
    view.SetProgressMaximum(maximum);
    view.SetProgress(0);
    view.SetFrameCaption(caption);
    view.SetProgressVisible(true);
    view.SetStopVisible(true);
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DefaultExportFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

PipelineDriver::PipelineDriver(SQLite::Database& db, HistoryWindow& window, CaiPiao& caiPiao,
                               Dialogs& dialogs, Yield& yield, PipelineDriverView& view,
                               PipelineInputs inputs)
    : dialogs_(dialogs),
      context_{db, window, caiPiao, dialogs_, yield, view},
      view_(view),
      inputs_(inputs) {}

StepOutcome PipelineDriver::RunPipelineButton(PipelineButton button) {
    dialogs_.failed = false;
    // Every statement of the step, however long, lets the window repaint and take the Stop.
    LongStep step(context_.db, context_.yield, view_, context_.dialogs,
                  {kStepWaitsForWriteMessage, kStepFailed});
    if (!step.Started()) return StepOutcome::NotDone;
    BeginOperation();
    StepOutcome outcome = StepOutcome::NotDone;
    if (!step.Attempt([&] { outcome = RunStep(button); })) view_.RefreshTicketGrid(false);
    EndOperation();
    return dialogs_.failed ? StepOutcome::NotDone : outcome;
}

StepOutcome PipelineDriver::RunStep(PipelineButton button) {
    switch (button) {
        case PipelineButton::Generate:
            return RunGenerate();
        case PipelineButton::FilterAndWheel:
            return RunFilterAndWheel();
        case PipelineButton::PickBest:
            return RunPickBest();
        case PipelineButton::Export:
            return RunExport();
        case PipelineButton::Delete:
            return RunDelete();
        case PipelineButton::CheckDraw:
            return RunCheckDraw();
        case PipelineButton::SmallerWheel:
            return RunSmallerWheel();
        case PipelineButton::CheckDrawRange:
            return RunCheckDrawRange();
    }
    return StepOutcome::NotDone;
}

void PipelineDriver::BeginOperation() {
    view_.SetButtonsEnabled(false);
    view_.SetPipelineBusy(true);
    view_.SetStopVisible(true);
}

void PipelineDriver::EndOperation() {
    view_.SetStopVisible(false);
    view_.SetPipelineBusy(false);
    progress_ = 0;
    view_.SetProgress(0);
    view_.SetFrameCaption({});
    view_.SetProgressVisible(false);
    view_.SetButtonsEnabled(true);
}

StepOutcome PipelineDriver::RunGenerate() {
    ShowStepProgress(view_, inputs_.pick.TicketCount() + 1, kGeneratingCaption);
    // A damaged latest issue gives no next one: it is named, never wrapped into the prompt.
    const ComingIssue coming = ReadComingIssue(context_.db);
    if (coming.damaged) {
        context_.dialogs.ShowMessage(DamagedIssueMessage(*coming.damaged), MessageIcon::Error);
        return StepOutcome::NotDone;
    }
    const IssueNo issue = Prompt(kIssuePrompt, Num(coming.next));
    if (issue <= 0) return StepOutcome::NotDone;
    view_.KeepCurrentIssue(issue);
    // No row: the pick gave no ticket (or its bankers fit none), and the player was told.
    const std::int32_t rows = GenerateTickets(context_, issue, inputs_.pick);
    if (view_.StopRequested()) return StepOutcome::Stopped;
    return rows > 0 ? StepOutcome::Done : StepOutcome::NotDone;
}

StepOutcome PipelineDriver::RunFilterAndWheel() {
    filterRows_.reset();
    // The zone passes read the zones from the table, so the page's current ones go there.
    SaveNumberZones(context_.db, inputs_.zones);
    const IssueNo issue = Prompt(kIssuePrompt, Num(view_.CurrentGridIssue()));
    if (issue < 1) return StepOutcome::NotDone;
    view_.KeepCurrentIssue(issue);

    view_.SetFrameCaption(kCountingCaption);
    std::optional<WheelOutcome> wheel;
    FilterOutcome filtered = FilterOutcome::Failed;
    if (!IssueHasTickets(issue)) {
        context_.dialogs.ShowMessage(kNothingToFilter, MessageIcon::None);
    } else {
        filtered = FilterTickets(issue);
        if (filtered == FilterOutcome::Refused) return StepOutcome::NotDone;
        // A stop pressed while the results were written is taken here: no wheel follows.
        if (filtered == FilterOutcome::Completed && !view_.StopRequested())
            wheel = WheelTickets(issue);
    }
    // Without a wheel the rows an earlier one dropped still go (none after a whole run). A
    // stop ends the step at once: the scan waits for the next run, whose wheel rewrites
    // every mark anyway.
    if (!wheel && !view_.StopRequested()) DeleteWheeledOut(issue);
    // Only a stop leaves something to report with the table's count; counting scans every
    // row, so a run nobody stopped (whose wheel kept exactly what is left), or one whose
    // filter read the tickets and wrote nothing or all, does without.
    const std::int32_t left = !view_.StopRequested() ? 0
                              : filterRows_          ? *filterRows_
                                            : CountTickets(" WHERE 总期数=" + Num(issue));
    // A failed filter or wheel has told the player and changed nothing.
    StepOutcome outcome = StepOutcome::NotDone;
    if (filtered == FilterOutcome::Stopped) {
        ReportStopped("过滤缩水未完成,未删除任何号码", left);
        outcome = StepOutcome::Stopped;
    } else if (filtered == FilterOutcome::Completed && (!wheel || wheel->stopped)) {
        // A stopped wheel has written nothing: the filtered tickets are all there.
        ReportStopped("全部条件过滤完成,缩水未进行", left);
        outcome = StepOutcome::Stopped;
    } else if (wheel && wheel->kept >= 0) {
        if (wheel->N < 7) {
            view_.Beep();
            const std::string done = (view_.StopRequested() ? kStopTooLate : "") +
                                     std::string("保 ") + Num(wheel->N) +
                                     " 型缩水完成！缩水后余： " + Num(wheel->kept) + " 注。  ";
            context_.dialogs.ShowMessage(done, MessageIcon::None);
            view_.ShowTip(done, true);
            view_.ShowTicketPage();
        }
        outcome = StepOutcome::Done;
    }
    view_.RefreshTicketGrid(false);
    return outcome;
}

PipelineDriver::FilterOutcome PipelineDriver::FilterTickets(IssueNo issue) {
    ShowStepProgress(view_, kFilterProgressMaximum, kFilteringCaption);

    FilterRun run(context_.db, context_.window, context_.caiPiao, context_.dialogs, context_.yield,
                  issue, &view_);
    // A run that could not load its tickets has told the player, or a stop abandoned the
    // read; nothing is filtered.
    if (!run.Loaded()) return run.StopRequested() ? FilterOutcome::Stopped : FilterOutcome::Failed;
    // The load found the damaged rows: they are settled before a pass marks any ticket.
    if (run.DamagedRows() > 0) {
        if (DamagedRowsQuestionFor(issue, true)(run.DamagedRows()) == DamagedRowsChoice::Refuse)
            return FilterOutcome::Refused;
        run.DropDamagedRows();
    }
    view_.SetProgressMaximum(kFilterProgressMaximum);
    std::int32_t count = run.TableRows();
    std::string lines;
    for (int n = 1; n <= kConditionCount; ++n) {
        view_.SetProgress(progress_ = n);
        const std::string name = ConditionCatalogue::Name(n);
        view_.SetFrameCaption(name + kPassCaption);
        const bool ticked = inputs_.filters.Ticked(n);
        // A stop that came before the pass starts leaves the pass out.
        if (ticked && view_.StopRequested()) break;
        if (ticked) count = run.RunFilterPass(n);
        view_.Beep();
        const bool cut = ticked && run.PassCutShort();
        lines = name + (cut ? std::string(kPassStopped) : kPassDone + Num(count) + " 注！") +
                kCrLf + kCrLf + lines;
        view_.ShowTip(lines, false);
        if (count < 1 || view_.StopRequested()) break;
    }
    // Nothing is written at a stop: the marks of the passes that ran would leave the tickets
    // they rejected in the table.
    filterRows_ = run.IssueRows();
    if (view_.StopRequested()) return FilterOutcome::Stopped;
    if (!run.Finish(true))
        return run.StopRequested() ? FilterOutcome::Stopped : FilterOutcome::Failed;
    filterRows_ = run.IssueRows();
    context_.yield.Pump();
    return FilterOutcome::Completed;
}

PipelineDriver::WheelOutcome PipelineDriver::WheelTickets(IssueNo issue) {
    const int N = WheelGuarantee(inputs_.filters.wheel);
    // "不缩水" is announced as done, so its marks are written before the box shows.
    if (N < 7) context_.dialogs.ShowMessage(kWheelNext + Num(N) + " 型缩水...", MessageIcon::None);
    view_.ShowTicketPage();
    view_.SetFrameCaption(kWheelCaption);
    // The marks, the new 序号 and the deletion of the dropped tickets stand or fall together:
    // kept marks without the deletion would leave every dropped ticket in the table.
    const std::int32_t kept = WheelReduce(context_, N, issue, [&] { DeleteWheeledOut(issue); });
    // The window's turn after the commit: a click held back meanwhile is answered now.
    context_.yield.Pump();
    view_.SetProgressMaximum(kFilterProgressMaximum);
    view_.SetProgress(++progress_);
    // Below 0 without a failure told: a stop came before the marks were committed.
    const bool stopped = kept < 0 && !dialogs_.failed;
    if (N == 7 && kept >= 0)
        context_.dialogs.ShowMessage(
            (view_.StopRequested() ? kStopTooLate : "") + std::string(kNoWheel), MessageIcon::None);
    return {N, kept, stopped};
}

void PipelineDriver::DeleteWheeledOut(IssueNo issue) {
    view_.BeginPhase(kDeletingWheeledCaption, 0);
    WriteByIdRanges(context_.db, context_.yield, "DELETE FROM 日志表",
                    "缩水标记<0 AND 总期数=" + Num(issue));
}

StepOutcome PipelineDriver::RunPickBest() {
    ShowStepProgress(view_, kPickProgressMaximum, kPickingCaption);
    const IssueNo issue = view_.CurrentGridIssue();
    const std::int32_t want = Prompt(kCountPrompt, {});
    view_.SetProgress(1);
    PickBestRun run;
    // The marks, the new 序号 and the deletion of the tickets not picked, together.
    const std::int32_t picked = PickBest(
        context_, want, issue, &run,
        [&] {
            view_.BeginPhase(kDeletingUnpickedCaption, 0);
            WriteByIdRanges(context_.db, context_.yield, "DELETE FROM 日志表",
                            "精选标记<0 AND 总期数=" + Num(issue));
        },
        DamagedRowsQuestionFor(issue, true));
    view_.SetProgressMaximum(kPickProgressMaximum);
    StepOutcome outcome = StepOutcome::NotDone;
    if (run.stopped) {
        // Nothing was written, whether the stop came while the tickets were read, scored or
        // written: the issue holds what it held.
        ReportStopped(run.whileScoring ? "评分未完成,未删除任何号码" : "精选号码未完成,未删除任何号码",
                      CountTickets(" WHERE 总期数=" + Num(issue)));
        outcome = StepOutcome::Stopped;
    } else if (picked < 1) {
        // -1: the step has already told the player what failed, or the player refused it.
        if (picked == 0 || want <= 0) {
            context_.dialogs.ShowMessage(kNothingToPick, MessageIcon::Information);
            view_.ShowTip(kNothingToPick, false);
        }
    } else {
        context_.yield.Pump();
        const std::string done = (view_.StopRequested() ? kStopTooLate : "") +
                                 std::string("一共为您精心挑选了 ") + Num(picked) + " 注号码！";
        context_.dialogs.ShowMessage(done, MessageIcon::Information);
        view_.ShowTip(done, false);
        outcome = StepOutcome::Done;
        view_.RefreshTicketGrid(false);
    }
    view_.SetProgressMaximum(kPickProgressMaximum);
    view_.SetProgress(3);
    return outcome;
}

StepOutcome PipelineDriver::RunExport() {
    const ExportFolders* folders = inputs_.exportFolders;
    const std::optional<std::filesystem::path> newest = folders ? folders->Newest() : std::nullopt;
    const auto target =
        view_.ChooseExportFile(newest ? *newest / Today() : std::filesystem::path(Today()));
    if (!target) return StepOutcome::NotDone;
    // Remembered before the first byte is written, so a start after a kill can clear the
    // export's leftover.
    if (folders) folders->Remember(target->parent_path());
    view_.SetFrameCaption(kExportingCaption);
    view_.SetProgress(0);
    view_.SetProgressVisible(true);
    // The bar counts in rows of a thousand, so a full pick stays within its range.
    std::int64_t tickets = 0;
    const ExportProgress progress{
        [this, &tickets](std::int64_t total) {
            tickets = total;
            view_.SetProgressMaximum(static_cast<int>(total / 1000 + 1));
        },
        [this](std::int64_t written) { view_.SetProgress(static_cast<int>(written / 1000)); },
        [this] { view_.BeginPhase(kAssemblingCaption, 0); }};
    try {
        const ExportOutcome outcome =
            WriteTicketWorkbook(context_.db, *target, context_.yield, progress, kSheetRowLimit,
                                DamagedRowsQuestionFor(std::nullopt, false));
        if (outcome == ExportOutcome::Written) {
            view_.OpenExportedFile(*target);
            return StepOutcome::Done;
        }
        if (outcome == ExportOutcome::Refused) return StepOutcome::NotDone;
        context_.dialogs.ShowMessage(kExportStopped, MessageIcon::None);
        return StepOutcome::Stopped;
    } catch (const ExportFailed&) {
        // A disk too full for the export is the commonest cause, and one the player can mend.
        const std::string shortage =
            SpaceShortage(target->parent_path(), ExportSpaceNeeded(tickets));
        context_.dialogs.ShowMessage(
            kExportFailed + target->string() + (shortage.empty() ? "" : "\r\n\r\n" + shortage),
            MessageIcon::None);
        return StepOutcome::NotDone;
    }
}

StepOutcome PipelineDriver::RunDelete() {
    if (!context_.dialogs.AskOkCancel(kConfirmDelete, MessageIcon::Information))
        return StepOutcome::NotDone;
    view_.BeginPhase(kDeletingAllCaption, 0);
    DeleteTickets(context_, 0);
    view_.ShowTip(kTicketsDeletedMessage, false);
    return StepOutcome::Done;
}

StepOutcome PipelineDriver::RunCheckDraw() {
    view_.SetFrameCaption(kCheckingCaption);
    view_.SetProgressVisible(true);
    view_.SetStopVisible(true);
    const IssueNo issue = view_.CurrentGridIssue();
    CheckedTickets checked;
    const std::int32_t drawn =
        CheckDraw(context_, issue, &checked, DamagedRowsQuestionFor(issue, false));
    context_.yield.Pump();
    // The closing message names the ticket the tally of prize levels ranks best.
    const PrizeTableSetting prizes = ReadPrizeTable(inputs_.prizeTable);
    const BestResult best = BestResultOf(prizes.table, checked.tally).value_or(BestResult{});
    const std::string late = view_.StopRequested() ? kStopTooLate : "";
    StepOutcome outcome = StepOutcome::Done;
    if (checked.stopped) {
        ReportStopped(
            "开奖核对未完成,未写入任何核对结果",
            checked.tickets > 0 ? checked.tickets : CountTickets(" WHERE 总期数=" + Num(issue)));
        outcome = StepOutcome::Stopped;
    } else if (drawn < 0) {
        // The check has told the player why it could not run, or the player refused it.
        outcome = StepOutcome::NotDone;
    } else if (best.Drawn() == 0) {
        if (issue > 0)
            context_.dialogs.ShowMessage(late + "开奖核对完成！无号码中！",
                                         MessageIcon::Information);
    } else {
        const std::string text = late + CheckMessage(best, prizes.table);
        context_.dialogs.ShowMessage(text, MessageIcon::Information);
        view_.ShowTip(text, false);
        ReportPrizes(prizes, checked.tally, checked.tickets);
    }
    view_.RefreshTicketGrid(false);
    return outcome;
}

void PipelineDriver::ReportPrizes(const PrizeTableSetting& prizes, const MatchTally& tally,
                                  std::int32_t tickets) {
    const std::string text = (prizes.fault.empty() ? "" : prizes.fault + kCrLf) + "中奖统计(共 " +
                             Num(tickets) + " 注)：" +
                             PrizeCountsText(prizes.table, PrizeCounts(prizes.table, tally)) + "。";
    context_.dialogs.ShowMessage(text, MessageIcon::Information);
    view_.ShowTip(text, true);
}

StepOutcome PipelineDriver::RunSmallerWheel() {
    ShowStepProgress(view_, 0, kSmallerWheelCaption);
    const auto askBudget = [this]() -> std::optional<std::chrono::milliseconds> {
        const std::optional<std::string> answer =
            context_.dialogs.PromptText(kBudgetPrompt, {}, kDefaultBudgetSeconds);
        if (!answer) return std::nullopt;
        const std::int64_t seconds = RoundHalfEven(LeadingNumber(*answer));
        if (seconds < 1 || seconds > kLongestBudgetSeconds) {
            context_.dialogs.ShowMessage(
                "“" + *answer + "”不是可用的时间！请输入1到86400之间的秒数,例如 30。",
                MessageIcon::Information);
            return std::nullopt;
        }
        return std::chrono::seconds(seconds);
    };
    // The time is asked once the issue is found fit to be optimised.
    const SmallerWheelOutcome outcome = OptimizeWheel(
        context_,
        {view_.CurrentGridIssue(), MasksOf(inputs_.pick), {inputs_.filters, inputs_.zones}},
        askBudget);
    // Otherwise the step has told the player why nothing was tried.
    if (outcome.searched || outcome.stopped) {
        view_.Beep();
        const std::string text = SmallerWheelMessage(outcome);
        context_.dialogs.ShowMessage(text, MessageIcon::None);
        view_.ShowTip(text, true);
    }
    view_.RefreshTicketGrid(false);
    if (outcome.stopped) return StepOutcome::Stopped;
    return outcome.searched ? StepOutcome::Done : StepOutcome::NotDone;
}

StepOutcome PipelineDriver::RunCheckDrawRange() {
    ShowStepProgress(view_, 0, kRangeCheckingCaption);
    const IssueNo issue = view_.CurrentGridIssue();
    // The ten latest stored draws are offered.
    SQLite::Statement latest(context_.db,
                             "SELECT MIN(总期数),MAX(总期数) FROM (SELECT 总期数 FROM 历史记录 "
                             "ORDER BY 总期数 DESC LIMIT 10)");
    latest.executeStep();
    const std::string offered =
        latest.getColumn(0).isNull()
            ? std::string()
            : Num(latest.getColumn(0).getInt64()) + "-" + Num(latest.getColumn(1).getInt64());
    const std::optional<std::string> answer =
        context_.dialogs.PromptText(kRangePrompt, {}, offered);
    if (!answer) return StepOutcome::NotDone;
    const std::optional<std::pair<IssueNo, IssueNo>> range = ParseIssueRange(*answer);
    if (!range) {
        context_.dialogs.ShowMessage(
            "“" + *answer + "”不是期号范围！请输入两个期号,例如 2024001-2024050。",
            MessageIcon::Information);
        return StepOutcome::NotDone;
    }
    const std::optional<DrawRangeCheck> check = CheckDrawRange(
        context_, issue, range->first, range->second, DamagedRowsQuestionFor(issue, false));
    if (!check) return StepOutcome::NotDone;
    const PrizeTableSetting prizes = ReadPrizeTable(inputs_.prizeTable);
    const std::string fault = prizes.fault.empty() ? "" : prizes.fault + kCrLf;
    view_.ShowTip(fault + DrawRangeText(*check, prizes.table), false);
    const std::string total =
        PrizeCountsText(prizes.table, PrizeCounts(prizes.table, TotalTally(*check)));
    const std::string head =
        check->stopped ? "已停止：多期核对未完成,已核对 " : "多期核对完成！共核对 ";
    context_.dialogs.ShowMessage(fault + head +
                                     Num(static_cast<std::int64_t>(check->draws.size())) +
                                     " 期,合计：" + total + "。(每一期的结果请看右边的操作提示栏)",
                                 MessageIcon::Information);
    return check->stopped ? StepOutcome::Stopped : StepOutcome::Done;
}

DamagedRowsQuestion PipelineDriver::DamagedRowsQuestionFor(std::optional<IssueNo> issue,
                                                           bool rewritesMarks) {
    return [this, issue, rewritesMarks](std::int64_t damaged) {
        DamagedRowsMemo* const memo = inputs_.keptDamaged;
        if (!rewritesMarks && memo && memo->Kept(context_.db, issue, damaged))
            return DamagedRowsChoice::Keep;
        const std::string where = issue ? "第" + Num(*issue) + "期" : std::string("日志表中");
        const std::string question =
            where + "有 " + Num(damaged) +
            " 注号码已损坏(不是1到35之间从小到大的七个号码,或过滤标记为空),不能当作号码处理。\r\n"
            "要删除这些损坏的号码后继续吗？按'否'不做任何改动。";
        const bool deleteThem = context_.dialogs.AskYesNo(question, MessageIcon::Warning);
        // A stop that came meanwhile (a front end that could not answer asks for one) ends
        // the step before it writes on a guess.
        if (view_.StopRequested()) return DamagedRowsChoice::Refuse;
        if (deleteThem) return DamagedRowsChoice::Delete;
        if (rewritesMarks) return DamagedRowsChoice::Refuse;
        if (memo) memo->NoteKept(context_.db, issue, damaged);
        return DamagedRowsChoice::Keep;
    };
}

bool PipelineDriver::IssueHasTickets(IssueNo issue) {
    // The first row found answers, where a count would scan on.
    return context_.db
               .execAndGet("SELECT EXISTS(SELECT 1 FROM 日志表 WHERE 总期数=" + Num(issue) + ")")
               .getInt() != 0;
}

void PipelineDriver::ReportStopped(const std::string& what, std::int32_t left,
                                   const std::string& detail) {
    const std::string text = "已停止：" + what + ",该期余 " + Num(left) + " 注" + detail + "！";
    context_.dialogs.ShowMessage(text, MessageIcon::None);
    view_.ShowTip(text, true);
}

std::int32_t PipelineDriver::Prompt(const std::string& text, const std::string& initial) {
    const std::optional<std::string> answer = context_.dialogs.PromptText(text, {}, initial);
    if (!answer) return 0;
    const std::int64_t value = RoundHalfEven(LeadingNumber(*answer));
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lowest ? lowest : value > highest ? highest : value);
}

std::int32_t PipelineDriver::CountTickets(const std::string& where) {
    SQLite::Statement count(context_.db, "SELECT COUNT(*) FROM 日志表" + where);
    count.executeStep();
    return count.getColumn(0).getInt();
}

}  // namespace quorvex
