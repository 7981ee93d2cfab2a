#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "history/DrawNumbers.h"
#include "history/HistoryContext.h"
#include "history/HistoryExport.h"
#include "history/HistoryImport.h"
#include "history/OnlineUpdate.h"
#include "history/StoreDraws.h"
#include "seams/Dialogs.h"

namespace quorvex {

// How adding or removing a draw ended.
enum class DrawChangeOutcome {
    Saved,
    Removed,
    Declined,         // the player said no to the question; nothing changed
    NotStored,        // the draw to remove is not stored; nothing changed
    SaveFailed,       // the history is exactly as it was
    RemovalFailed,    // the history is exactly as it was
    WriteInProgress,  // another step holds a write; nothing changed
};

struct HistoryMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
};

// What the player is told about a draw change of issue; nullopt when the change speaks for
// itself (saved, removed, declined).
std::optional<HistoryMessage> DrawChangeMessage(DrawChangeOutcome outcome, std::int64_t issue);

// How removing a draw ended, with the numbers it had when it was stored.
struct DrawRemoval {
    DrawChangeOutcome outcome = DrawChangeOutcome::RemovalFailed;
    DrawNumbers numbers{};  // Removed: the draw taken out
};

// A history file read and compared with the stored history.
struct HistoryImportPlanning {
    HistoryImportPlan plan;
    // Not empty when nothing may be imported (the file unreadable, or plan.refusal): why.
    std::string refusal;
};

// What an export wrote.
struct HistoryExportDone {
    bool written = false;  // false: a stop came and the target is as it was
    std::size_t draws = 0;
};

// Every change of the stored history, the same for the window and the command line: each
// front end gathers the input, starts a LongStep, calls one of these and shows the outcome.
// Questions go through the dialogs (the command line answers them from its arguments).
// changeBegins, when given, is called once the questions are answered and the history read,
// right before anything is written: the window shows itself busy there, the command line
// may end the step there (a throw ends the call with nothing changed).
class HistoryDriver {
  public:
    HistoryDriver(HistoryContext& context, Dialogs& dialogs,
                  std::function<void()> changeBegins = {})
        : context_(context), dialogs_(dialogs), changeBegins_(std::move(changeBegins)) {}

    // Saves a draw (SaveDraw); an issue other than the next one asks UnexpectedIssueQuestion
    // first. The numbers are checked by the caller.
    DrawChangeOutcome AddDraw(const Draw& draw);

    // Removes a stored draw (RemoveDraw) once the player agrees to RemoveDrawQuestion.
    // changeBegins is called for an issue no longer stored too (NotStored).
    DrawRemoval RemoveStoredDraw(std::int64_t issue);

    // Fetches the update text and stores its draws (RunOnlineUpdate); a fetch that throws is
    // FetchFailed. DescribeUpdate says how it ended.
    OnlineUpdateResult Update(const std::string& url, const StoreDrawsProgressReport& progress = {},
                              const std::function<bool()>& abandoned = {});

    // Reads a history file and plans its import; never throws.
    HistoryImportPlanning PlanImport(const std::filesystem::path& file);
    // For a file whose lines are mostly refused: asks whether to import it all the same and
    // records the answer in the plan. False when the player said no.
    bool ConfirmRefusedLines(HistoryImportPlan& plan);
    // Stores the plan's draws (ImportHistory) and rebuilds the distribution in distribution.
    HistoryImportResult Import(SQLite::Database& distribution, const HistoryImportPlan& plan,
                               const StoreDrawsProgressReport& progress = {});

    // Writes the stored draws to target (WriteHistoryFile), stopping at the yield's stop.
    // Throws HistoryExportFailed, or std::exception when the history cannot be read.
    HistoryExportDone Export(const std::filesystem::path& target, HistoryFileFormat format,
                             Yield& yield);

  private:
    void ChangeBegins();

    HistoryContext& context_;
    Dialogs& dialogs_;
    std::function<void()> changeBegins_;
};

}  // namespace quorvex
