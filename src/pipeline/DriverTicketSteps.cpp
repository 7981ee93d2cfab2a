// The ticket steps of the driver besides the filter and the checks: "初始化...", "精选号码",
// "导出...", "删除" and "优化缩水".
#include <ctime>

#include "pipeline/DeleteTickets.h"
#include "pipeline/DriverTexts.h"
#include "pipeline/ExportTickets.h"
#include "pipeline/GenerateTickets.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/PickBest.h"
#include "pipeline/PickMasks.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/StepPrompts.h"
#include "pipeline/wheel/SmallerWheel.h"
#include "store/DiskFull.h"
#include "store/LatestIssue.h"
#include "store/StopCut.h"

namespace quorvex {
namespace {

namespace texts = driver_texts;

constexpr int kPickProgressMaximum = 3;

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DefaultExportFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

StepOutcome PipelineDriver::RunStep(const GenerateRequest& request) {
    ShowStepProgress(inputs_.pick.TicketCount() + 1, texts::kGeneratingCaption);
    // A damaged latest issue gives no next one: it is named, never wrapped into the prompt.
    const ComingIssue coming = ReadComingIssue(context_.db);
    if (coming.damaged) {
        context_.dialogs.ShowMessage(DamagedIssueMessage(*coming.damaged), MessageIcon::Error);
        return StepOutcome::NotDone;
    }
    const IssueNo issue = request.issue ? *request.issue : AskIssue(context_.dialogs, coming.next);
    if (issue <= 0) return StepOutcome::NotDone;
    view_.KeepCurrentIssue(issue);
    // No row: the pick gave no ticket (or its bankers fit none), and the player was told.
    const std::int32_t rows = GenerateTickets(context_, issue, inputs_.pick);
    if (view_.StopRequested()) return StepOutcome::Stopped;
    return rows > 0 ? StepOutcome::Done : StepOutcome::NotDone;
}

StepOutcome PipelineDriver::RunStep(const PickBestRequest& request) {
    ShowStepProgress(kPickProgressMaximum, texts::kPickingCaption);
    const IssueNo issue = request.issue;
    const std::int32_t want = request.count ? *request.count : AskCount(context_.dialogs);
    view_.SetProgress(1);
    PickBestRun run;
    // The marks, the new 序号 and the deletion of the tickets not picked, together.
    const std::int32_t picked = PickBest(
        context_, want, issue, &run,
        [&] {
            view_.BeginPhase(texts::kDeletingUnpickedCaption, 0);
            DeleteUnpicked(context_.db, context_.yield, issue);
        },
        DamagedRowsQuestionFor(issue, true));
    view_.SetProgressMaximum(kPickProgressMaximum);
    StepOutcome outcome = StepOutcome::NotDone;
    if (run.stopped) {
        // Nothing was written, whether the stop came while the tickets were read, scored or
        // written: the issue holds what it held.
        ReportStopped(run.whileScoring ? texts::kScoringStopped : texts::kPickStopped,
                      CountIssueTickets(context_.db, issue));
        outcome = StepOutcome::Stopped;
    } else if (picked < 1) {
        // -1: the step has already told the player what failed, or the player refused it.
        if (picked == 0 || want <= 0) {
            context_.dialogs.ShowMessage(texts::kNothingToPick, MessageIcon::Information);
            view_.ShowTip(texts::kNothingToPick, false);
        }
    } else {
        context_.yield.Pump();
        const std::string done =
            (view_.StopRequested() ? kStopTooLate : "") + texts::PickedText(picked);
        context_.dialogs.ShowMessage(done, MessageIcon::Information);
        view_.ShowTip(done, false);
        outcome = StepOutcome::Done;
        view_.RefreshTicketGrid(false);
    }
    view_.SetProgressMaximum(kPickProgressMaximum);
    view_.SetProgress(3);
    return outcome;
}

StepOutcome PipelineDriver::RunStep(const ExportRequest& request) {
    const ExportFolders* folders = inputs_.exportFolders;
    const std::optional<std::filesystem::path> newest = folders ? folders->Newest() : std::nullopt;
    const auto target =
        request.file
            ? request.file
            : view_.ChooseExportFile(newest ? *newest / Today() : std::filesystem::path(Today()));
    if (!target) return StepOutcome::NotDone;
    // Remembered before the first byte is written, so a start after a kill can clear the
    // export's leftover.
    if (folders) folders->Remember(target->parent_path());
    view_.SetFrameCaption(texts::kExportingCaption);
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
        [this] { view_.BeginPhase(texts::kAssemblingCaption, 0); }};
    try {
        const ExportOutcome outcome =
            WriteTicketWorkbook(context_.db, *target, context_.yield, progress, kSheetRowLimit,
                                DamagedRowsQuestionFor(std::nullopt, false));
        if (outcome == ExportOutcome::Written) {
            view_.OpenExportedFile(*target);
            return StepOutcome::Done;
        }
        if (outcome == ExportOutcome::Refused) return StepOutcome::NotDone;
        context_.dialogs.ShowMessage(texts::kExportStopped, MessageIcon::None);
        return StepOutcome::Stopped;
    } catch (const ExportFailed&) {
        // A disk too full for the export is the commonest cause, and one the player can mend.
        const std::string shortage =
            SpaceShortage(target->parent_path(), ExportSpaceNeeded(tickets));
        context_.dialogs.ShowMessage(texts::ExportFailedText(target->string(), shortage),
                                     MessageIcon::None);
        return StepOutcome::NotDone;
    }
}

StepOutcome PipelineDriver::RunStep(const DeleteRequest&) {
    if (!context_.dialogs.AskOkCancel(texts::kConfirmDelete, MessageIcon::Information))
        return StepOutcome::NotDone;
    view_.BeginPhase(texts::kDeletingAllCaption, 0);
    DeleteTickets(context_, 0);
    view_.ShowTip(kTicketsDeletedMessage, false);
    return StepOutcome::Done;
}

StepOutcome PipelineDriver::RunStep(const OptimizeRequest& request) {
    ShowStepProgress(0, texts::kSmallerWheelCaption);
    // The time is asked once the issue is found fit to be optimised.
    const auto budget = [&]() -> std::optional<std::chrono::milliseconds> {
        if (request.budget) return *request.budget;
        return AskBudget(context_.dialogs);
    };
    const SmallerWheelOutcome outcome = OptimizeWheel(
        context_, {request.issue, MasksOf(inputs_.pick), {inputs_.filters, inputs_.zones}}, budget);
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

}  // namespace quorvex
