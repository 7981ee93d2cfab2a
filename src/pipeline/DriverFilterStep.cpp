// The driver's "过滤缩水": the ticked passes over the issue, then its wheel.
#include "filters/ConditionCatalogue.h"
#include "filters/FilterRun.h"
#include "pipeline/DriverTexts.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/StepPrompts.h"
#include "pipeline/wheel/WheelReduce.h"
#include "store/StopCut.h"

namespace quorvex {
namespace {

namespace texts = driver_texts;

constexpr int kFilterProgressMaximum = 16;

}  // namespace

StepOutcome PipelineDriver::RunStep(const FilterRequest& request) {
    filterRows_.reset();
    // The zone passes read the zones from the table, so the page's current ones go there.
    SaveNumberZones(context_.db, inputs_.zones);
    const IssueNo issue =
        request.issue ? *request.issue : AskIssue(context_.dialogs, view_.CurrentGridIssue());
    if (issue < 1) return StepOutcome::NotDone;
    view_.KeepCurrentIssue(issue);

    view_.SetFrameCaption(texts::kCountingCaption);
    std::optional<WheelOutcome> wheel;
    FilterOutcome filtered = FilterOutcome::Failed;
    if (!IssueHasTickets(context_.db, issue)) {
        context_.dialogs.ShowMessage(texts::kNothingToFilter, MessageIcon::None);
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
                                                     : CountIssueTickets(context_.db, issue);
    // A failed filter or wheel has told the player and changed nothing.
    StepOutcome outcome = StepOutcome::NotDone;
    if (filtered == FilterOutcome::Stopped) {
        ReportStopped(texts::kFilterStopped, left);
        outcome = StepOutcome::Stopped;
    } else if (filtered == FilterOutcome::Completed && (!wheel || wheel->stopped)) {
        // A stopped wheel has written nothing: the filtered tickets are all there.
        ReportStopped(texts::kWheelNotRun, left);
        outcome = StepOutcome::Stopped;
    } else if (wheel && wheel->kept >= 0) {
        if (wheel->N < 7) {
            view_.Beep();
            const std::string done = (view_.StopRequested() ? kStopTooLate : "") +
                                     texts::WheelDoneText(wheel->N, wheel->kept);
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
    ShowStepProgress(kFilterProgressMaximum, texts::kFilteringCaption);

    FilterRun run(context_.db, context_.recentDraws, context_.caiPiao, context_.dialogs,
                  context_.yield, issue, &view_);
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
        view_.SetFrameCaption(name + texts::kPassCaption);
        const bool ticked = inputs_.filters.Ticked(n);
        // A stop that came before the pass starts leaves the pass out.
        if (ticked && view_.StopRequested()) break;
        if (ticked) count = run.RunFilterPass(n);
        view_.Beep();
        const bool cut = ticked && run.PassCutShort();
        lines = texts::PassLine(name, cut, count) + texts::kCrLf + texts::kCrLf + lines;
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
    if (N < 7) context_.dialogs.ShowMessage(texts::WheelNextText(N), MessageIcon::None);
    view_.ShowTicketPage();
    view_.SetFrameCaption(texts::kWheelCaption);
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
            (view_.StopRequested() ? kStopTooLate : "") + std::string(texts::kNoWheel),
            MessageIcon::None);
    return {N, kept, stopped};
}

void PipelineDriver::DeleteWheeledOut(IssueNo issue) {
    view_.BeginPhase(texts::kDeletingWheeledCaption, 0);
    quorvex::DeleteWheeledOut(context_.db, context_.yield, issue);
}

}  // namespace quorvex
