/*
 * Maps the ticket page's buttons to typed step requests and runs each one inside a LongStep, which
 * lets the window repaint and take the Stop while the step runs. Every dialog goes through the
 * FailureWatch member, so an error message shown during a step turns its outcome into NotDone
 * whatever the step returned. The driver also builds the damaged-rows callback handed to the
 * steps. That callback consults the memo of rows kept earlier before asking the player. Stops are
 * reported both in a message and in the tip box.
 */
#include "pipeline/PipelineDriver.h"

#include "pipeline/DriverTexts.h"
#include "store/LongStep.h"

namespace quorvex {

namespace texts = driver_texts;

// dialogs_ is declared before context_, so the watcher exists before context_ binds to it, and
// steps reach the player only through the watcher.
PipelineDriver::PipelineDriver(SQLite::Database& db, HistoryWindow& recentDraws, CaiPiao& caiPiao,
                               Dialogs& dialogs, Yield& yield, PipelineDriverView& view,
                               PipelineInputs inputs)
    : dialogs_(dialogs),
      context_{db, recentDraws, caiPiao, dialogs_, yield, view},
      view_(view),
      inputs_(inputs) {}

StepOutcome PipelineDriver::RunPipelineButton(PipelineButton button) {
    switch (button) {
        case PipelineButton::Generate:
            return Run(GenerateRequest{});
        case PipelineButton::FilterAndWheel:
            return Run(FilterRequest{});
        case PipelineButton::PickBest:
            // These steps take the grid's current issue; the nullopt leaves their remaining choice
            // to be asked.
            return Run(PickBestRequest{view_.CurrentGridIssue(), std::nullopt});
        case PipelineButton::Export:
            return Run(ExportRequest{});
        case PipelineButton::Delete:
            return Run(DeleteRequest{});
        case PipelineButton::CheckDraw:
            return Run(CheckRequest{view_.CurrentGridIssue()});
        case PipelineButton::SmallerWheel:
            return Run(OptimizeRequest{view_.CurrentGridIssue(), std::nullopt});
        case PipelineButton::CheckDrawRange:
            return Run(RangeCheckRequest{view_.CurrentGridIssue(), std::nullopt});
    }
    // Reached only for a value outside the enumerators, such as an integer cast to PipelineButton.
    return StepOutcome::NotDone;
}

StepOutcome PipelineDriver::Run(const StepRequest& request) {
    // The watcher and the progress counter outlive steps, so both are reset before each one.
    dialogs_.failed = false;
    progress_ = 0;
    // Every statement of the step, however long, lets the window repaint and take the Stop;
    // the view shows the step started and ended.
    LongStep step(context_.db, context_.yield, view_, context_.dialogs,
                  {kStepWaitsForWriteMessage, texts::kStepFailed});
    // A start that LongStep refuses runs nothing and reports NotDone.
    if (!step.Started()) return StepOutcome::NotDone;
    StepOutcome outcome = StepOutcome::NotDone;
    // std::visit picks the RunStep overload matching the request's alternative; when Attempt
    // reports failure, the grid is redrawn in full rather than emptied.
    if (!step.Attempt([&] {
            outcome = std::visit([this](const auto& typed) { return RunStep(typed); }, request);
        }))
        view_.RefreshTicketGrid(false);
    // An error shown at any point of the step overrides the outcome it returned.
    return dialogs_.failed ? StepOutcome::NotDone : outcome;
}

void PipelineDriver::ShowStepProgress(int maximum, const char* caption) {
    view_.SetProgressMaximum(maximum);
    // Zeroed before the bar is shown so it does not start at the previous step's value.
    view_.SetProgress(0);
    view_.SetFrameCaption(caption);
    view_.SetProgressVisible(true);
}

DamagedRowsQuestion PipelineDriver::DamagedRowsQuestionFor(std::optional<IssueNo> issue,
                                                           bool rewritesMarks) {
    return [this, issue, rewritesMarks](std::int64_t damaged) {
        DamagedRowsMemo* const memo = inputs_.keptDamaged;
        // Only a step that reads rows as they stand may skip the question for rows already kept; a
        // step that rewrites marks asks every time.
        if (!rewritesMarks && memo && memo->Kept(context_.db, issue, damaged))
            return DamagedRowsChoice::Keep;
        const bool deleteThem =
            context_.dialogs.AskYesNo(texts::DamagedRowsText(issue, damaged), MessageIcon::Warning);
        // A stop that came meanwhile (a front end that could not answer asks for one) ends
        // the step before it writes on a guess.
        if (view_.StopRequested()) return DamagedRowsChoice::Refuse;
        if (deleteThem) return DamagedRowsChoice::Delete;
        // No refuses a step that rewrites marks; for a reading step the rows are kept and, when a
        // memo is given, remembered for later steps.
        if (rewritesMarks) return DamagedRowsChoice::Refuse;
        if (memo) memo->NoteKept(context_.db, issue, damaged);
        return DamagedRowsChoice::Keep;
    };
}

void PipelineDriver::ReportStopped(const std::string& what, std::int32_t left,
                                   const std::string& detail) {
    const std::string text = texts::StoppedText(what, left, detail);
    // The same text goes to a message and to the top of the tip box.
    context_.dialogs.ShowMessage(text, MessageIcon::None);
    view_.ShowTip(text, true);
}

}  // namespace quorvex
