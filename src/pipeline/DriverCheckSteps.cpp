// The driver's checks of an issue's tickets: "开奖核对" against the issue's draw, with the
// prizes they won, and "多期核对" against a range of stored draws.
#include "pipeline/BestResult.h"
#include "pipeline/CheckDraw.h"
#include "pipeline/DrawRangeCheck.h"
#include "pipeline/DriverTexts.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/StepPrompts.h"
#include "store/StopCut.h"

namespace quorvex {
namespace {

namespace texts = driver_texts;

// The draws the range prompt offers: the latest stored ones.
constexpr int kOfferedDraws = 10;

}  // namespace

// Runs the draw check of request.issue and closes with one of four outcomes. A stop is reported
// with a ticket count, and a refusal or failure says nothing more. No match gets the no-prize
// message. A match gets the best-result message followed by the prize report.
StepOutcome PipelineDriver::RunStep(const CheckRequest& request) {
    view_.SetFrameCaption(texts::kCheckingCaption);
    view_.SetProgressVisible(true);
    const IssueNo issue = request.issue;
    CheckedTickets checked;
    const std::int32_t drawn =
        CheckDraw(context_, issue, &checked, DamagedRowsQuestionFor(issue, false));
    context_.yield.Pump();
    // The closing message names the ticket the tally of prize levels ranks best.
    const PrizeTableSetting prizes = ReadPrizeTable(inputs_.prizeTable);
    const BestResult best = BestResultOf(prizes.table, checked.tally).value_or(BestResult{});
    // A stop requested after the check finished could undo nothing, so it only prefixes the
    // closing message with kStopTooLate.
    const std::string late = view_.StopRequested() ? kStopTooLate : "";
    StepOutcome outcome = StepOutcome::Done;
    if (checked.stopped) {
        // checked.tickets is 0 when the stop came before all tickets were read, so the issue's
        // stored count is reported instead.
        ReportStopped(texts::kCheckStopped, checked.tickets > 0
                                                ? checked.tickets
                                                : CountIssueTickets(context_.db, issue));
        outcome = StepOutcome::Stopped;
    } else if (drawn < 0) {
        // The check has told the player why it could not run, or the player refused it.
        outcome = StepOutcome::NotDone;
    } else if (best.Drawn() == 0) {
        if (issue > 0)
            context_.dialogs.ShowMessage(late + texts::kNoPrize, MessageIcon::Information);
    } else {
        const std::string text = late + texts::CheckMessage(best, prizes.table);
        context_.dialogs.ShowMessage(text, MessageIcon::Information);
        view_.ShowTip(text, false);
        // Prize counts are reported only after a match.
        ReportPrizes(prizes, checked.tally, checked.tickets);
    }
    // The grid is refreshed on every outcome, so written match columns and deleted damaged rows
    // show.
    view_.RefreshTicketGrid(false);
    return outcome;
}

void PipelineDriver::ReportPrizes(const PrizeTableSetting& prizes, const MatchTally& tally,
                                  std::int32_t tickets) {
    // A fault in the prize table setting travels with the counts taken from prizes.table.
    const std::string text = texts::PrizesText(
        prizes.fault, PrizeCountsText(prizes.table, PrizeCounts(prizes.table, tally)), tickets);
    context_.dialogs.ShowMessage(text, MessageIcon::Information);
    view_.ShowTip(text, true);
}

StepOutcome PipelineDriver::RunStep(const RangeCheckRequest& request) {
    ShowStepProgress(0, texts::kRangeCheckingCaption);
    const IssueNo issue = request.issue;
    // A request without a range asks the player, offering the 10 latest stored draws; cancelling
    // ends the step as NotDone.
    const std::optional<IssueRange> range =
        request.range ? request.range
                      : AskRange(context_.dialogs, LatestDraws(context_.db, kOfferedDraws));
    if (!range) return StepOutcome::NotDone;
    const std::optional<DrawRangeCheck> check = CheckDrawRange(
        context_, issue, range->first, range->last, DamagedRowsQuestionFor(issue, false));
    if (!check) return StepOutcome::NotDone;
    const PrizeTableSetting prizes = ReadPrizeTable(inputs_.prizeTable);
    // A fault, when there is one, heads both the tip and the message on its own line.
    const std::string fault = prizes.fault.empty() ? "" : prizes.fault + texts::kCrLf;
    view_.ShowTip(fault + DrawRangeText(*check, prizes.table), false);
    const std::string total =
        PrizeCountsText(prizes.table, PrizeCounts(prizes.table, TotalTally(*check)));
    context_.dialogs.ShowMessage(
        fault + texts::RangeCheckedText(check->stopped,
                                        static_cast<std::int64_t>(check->draws.size()), total),
        MessageIcon::Information);
    // A stopped check still reports the draws it finished before returning Stopped.
    return check->stopped ? StepOutcome::Stopped : StepOutcome::Done;
}

}  // namespace quorvex
