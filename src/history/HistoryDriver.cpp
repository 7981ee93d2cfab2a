/*
 * Carries out additions, removals, imports and exports of the stored history in one order: read
 * what is needed, ask the player through dialogs_, call ChangeBegins, then write. A read that
 * throws before ChangeBegins ends the call with a failed outcome and nothing written. The writes
 * themselves are left to SaveDraw, RemoveDraw, ImportHistory and WriteHistoryFile, whose results
 * are turned into a DrawChangeOutcome or returned as they are.
 */
#include "history/HistoryDriver.h"

#include <exception>

#include "history/HistoryFile.h"
#include "history/HistoryMessages.h"
#include "history/HistoryQuestions.h"
#include "history/HistoryTable.h"
#include "history/IssueConfirmation.h"
#include "history/ReadDraw.h"
#include "history/RemoveDraw.h"
#include "history/SaveDraw.h"
#include "store/WriteInProgress.h"

namespace quorvex {

// Only failures and a held write produce a message: NotStored names the issue, the two failures
// use fixed texts with an error icon, and WriteInProgress is informational. The trailing return
// covers a value outside the enumerators.
std::optional<HistoryMessage> DrawChangeMessage(DrawChangeOutcome outcome, std::int64_t issue) {
    switch (outcome) {
        case DrawChangeOutcome::Saved:
        case DrawChangeOutcome::Removed:
        case DrawChangeOutcome::Declined:
            return std::nullopt;
        case DrawChangeOutcome::NotStored:
            return HistoryMessage{DrawNotStoredMessage(issue), MessageIcon::Error};
        case DrawChangeOutcome::SaveFailed:
            return HistoryMessage{kDrawSaveFailedMessage, MessageIcon::Error};
        case DrawChangeOutcome::RemovalFailed:
            return HistoryMessage{kDrawRemovalFailedMessage, MessageIcon::Error};
        case DrawChangeOutcome::WriteInProgress:
            return HistoryMessage{kWriteInProgressMessage, MessageIcon::Information};
    }
    return std::nullopt;
}

void HistoryDriver::ChangeBegins() {
    // changeBegins_ may be empty; when it throws, the throw leaves the calling method before
    // anything is written.
    if (changeBegins_) changeBegins_();
}

DrawChangeOutcome HistoryDriver::AddDraw(const Draw& draw) {
    // A database throw while reading the offer counts as SaveFailed, with nothing written and no
    // question asked.
    std::optional<std::int64_t> offered;
    try {
        offered = UnexpectedIssueOffer(context_.db, draw.issue);
    } catch (const std::exception&) {
        return DrawChangeOutcome::SaveFailed;
    }
    // An offered issue means draw.issue is not the one expected; declining returns before
    // ChangeBegins, so nothing is written.
    if (offered && !dialogs_.AskYesNo(UnexpectedIssueQuestion(draw.issue, *offered)))
        return DrawChangeOutcome::Declined;
    ChangeBegins();
    return SaveDraw(context_, draw.issue, draw.numbers) ? DrawChangeOutcome::Saved
                                                        : DrawChangeOutcome::SaveFailed;
}

DrawRemoval HistoryDriver::RemoveStoredDraw(std::int64_t issue) {
    std::optional<DrawNumbers> numbers;
    try {
        numbers = ReadStoredDraw(context_.db, issue);
    } catch (const std::exception&) {
        return {DrawChangeOutcome::RemovalFailed};
    }
    // The question is asked only for a draw found stored; for one not found there is no question,
    // yet ChangeBegins still runs before NotStored is returned.
    if (numbers && !dialogs_.AskYesNo(RemoveDrawQuestion(issue, *numbers)))
        return {DrawChangeOutcome::Declined};
    ChangeBegins();
    if (!numbers) return {DrawChangeOutcome::NotStored};
    // The removal's own outcome decides: only Removed carries the numbers read above, and Failed
    // falls through to RemovalFailed.
    switch (RemoveDraw(context_, issue)) {
        case RemoveDrawOutcome::Removed:
            return {DrawChangeOutcome::Removed, *numbers};
        case RemoveDrawOutcome::NotStored:
            return {DrawChangeOutcome::NotStored};
        case RemoveDrawOutcome::WriteInProgress:
            return {DrawChangeOutcome::WriteInProgress};
        case RemoveDrawOutcome::Failed:
            break;
    }
    return {DrawChangeOutcome::RemovalFailed};
}

OnlineUpdateResult HistoryDriver::Update(const std::string& url,
                                         const StoreDrawsProgressReport& progress,
                                         const std::function<bool()>& abandoned) {
    try {
        return RunOnlineUpdate(context_, url, progress, abandoned);
    } catch (const std::exception&) {
        // Only the fetch throws (out of memory): nothing came back.
        return {};
    }
}

HistoryImportPlanning HistoryDriver::PlanImport(const std::filesystem::path& file) {
    HistoryImportPlanning planning;
    try {
        // Reading the file and planning both sit inside the try, so a file or database failure
        // becomes a refusal made of kHistoryFileUnreadableMessage followed by the exception's own
        // text.
        planning.plan = PlanHistoryImport(context_.db, ReadHistoryFile(file));
    } catch (const std::exception& failure) {
        planning.refusal = std::string(kHistoryFileUnreadableMessage) + failure.what();
        return planning;
    }
    // A plan built without a throw may still refuse; its reason is copied so callers need check
    // planning.refusal alone.
    planning.refusal = planning.plan.refusal;
    return planning;
}

bool HistoryDriver::ConfirmRefusedLines(HistoryImportPlan& plan) {
    // A file with few refused lines passes without a question; a yes is recorded in the plan.
    if (!plan.MostLinesRefused()) return true;
    if (!dialogs_.AskYesNo(MostLinesRefusedQuestion(plan), MessageIcon::Warning)) return false;
    plan.refusedLinesConfirmed = true;
    return true;
}

HistoryImportResult HistoryDriver::Import(SQLite::Database& distribution,
                                          const HistoryImportPlan& plan,
                                          const StoreDrawsProgressReport& progress) {
    ChangeBegins();
    return ImportHistory(context_, distribution, plan, progress);
}

HistoryExportDone HistoryDriver::Export(const std::filesystem::path& target,
                                        HistoryFileFormat format, Yield& yield) {
    // The table is read before ChangeBegins, so a read failure throws before anything starts; the
    // count returned is the rows read, whether or not the file was written.
    const HistoryTable table = ReadHistoryTable(context_.db);
    ChangeBegins();
    return {WriteHistoryFile(table, target, format, yield), table.rows.size()};
}

}  // namespace quorvex
