#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "filters/FilterSettings.h"
#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "model/NumberZones.h"
#include "model/Numbers.h"
#include "pipeline/DamagedRowsMemo.h"
#include "pipeline/DamagedTickets.h"
#include "pipeline/ExportFolders.h"
#include "pipeline/PickPanel.h"
#include "pipeline/PipelineContext.h"
#include "pipeline/PrizeTable.h"
#include "pipeline/StepRequests.h"
#include "seams/Dialogs.h"
#include "seams/StepHost.h"
#include "seams/Yield.h"
#include "store/Settings.h"

namespace quorvex {

// The steps of the ticket page's buttons: the six of the pipeline in the order of their
// buttons, then the smaller wheel ("优化缩水") and the check against a range of draws.
enum class PipelineButton {
    Generate = 0,
    FilterAndWheel,
    PickBest,
    Export,
    Delete,
    CheckDraw,
    SmallerWheel,
    CheckDrawRange
};
inline constexpr int kPipelineButtonCount = 8;

// How a step ended, for a front end that answers to a caller rather than to a player.
enum class StepOutcome {
    Done,     // the step did its work to the end
    Stopped,  // a stop cut it short; its message said what the issue holds now
    NotDone,  // refused, cancelled, nothing to work on, or failed; its message said why
};

// What the driver shows around a step besides what the steps report themselves: the page's
// status line and bar, and the choices only the player's desktop can offer (where to save an
// export, the program that opens it). The page owns its controls: StepHost's BeginStep is
// the step started (the buttons off, the main window busy, the Stop shown and routed to the
// running step), EndStep the step ended (the page idle again, its bar and caption cleared).
class PipelineDriverView : public PipelineView, public StepHost {
  public:
    virtual void SetFrameCaption(const std::string& text) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void ShowTicketPage() = 0;

    // Whether the player asked the running step to stop.
    virtual bool StopRequested() const = 0;

    // The issue of the grid's current row; 0 for an empty grid.
    virtual IssueNo CurrentGridIssue() = 0;
    // The player named the issue a step works on: it is the grid's current issue from now on,
    // whatever the step's refresh of the grid and the pages visited meanwhile.
    virtual void KeepCurrentIssue(IssueNo issue) = 0;

    // Where the player wants the export; suggested is the file offered, a name alone or in
    // the folder of the latest export. nullopt when cancelled.
    virtual std::optional<std::filesystem::path> ChooseExportFile(
        const std::filesystem::path& suggested) = 0;
    virtual void OpenExportedFile(const std::filesystem::path& file) = 0;
};

// The state the condition page decides and the window owns, read when a step starts, the
// folders the player exported into (none for runs that keep no record), the prize levels
// of the settings, and the damaged rows the player chose to keep in the window's earlier
// steps (none: every step that finds damaged rows asks about them).
struct PipelineInputs {
    const PickPanel& pick;
    const FilterSettings& filters;
    const NumberZones& zones;
    const ExportFolders* exportFolders = nullptr;
    std::string prizeTable = Settings{}.prizeTable;
    DamagedRowsMemo* keptDamaged = nullptr;
};

// Runs the ticket page's steps: asks for what the request leaves open, runs the steps in
// their order, reports progress and results, and keeps the page busy meanwhile. Plain C++
// over the database and the seams, so any front end can drive it. The steps live in files of
// their own: DriverTicketSteps.cpp (generate, pick-best, export, delete, smaller wheel),
// DriverFilterStep.cpp (filter and wheel), DriverCheckSteps.cpp (check, range check).
class PipelineDriver {
  public:
    PipelineDriver(SQLite::Database& db, HistoryWindow& recentDraws, CaiPiao& caiPiao,
                   Dialogs& dialogs, Yield& yield, PipelineDriverView& view, PipelineInputs inputs);

    // A press of the button: the issue is the grid's, everything else is asked.
    StepOutcome RunPipelineButton(PipelineButton button);
    // One long step (LongStep): refused while another holds a write on the connection.
    StepOutcome Run(const StepRequest& request);

  private:
    // Passes every dialog on and notes whether an error was shown: a step that reported a
    // failure did not do its work, whatever it returned.
    class FailureWatch final : public ForwardingDialogs {
      public:
        using ForwardingDialogs::ForwardingDialogs;
        bool failed = false;

        void ShowMessage(const std::string& text, MessageIcon icon,
                         const std::string& title) override {
            failed = failed || icon == MessageIcon::Error;
            ForwardingDialogs::ShowMessage(text, icon, title);
        }
    };

    StepOutcome RunStep(const GenerateRequest& request);
    StepOutcome RunStep(const FilterRequest& request);
    StepOutcome RunStep(const PickBestRequest& request);
    StepOutcome RunStep(const ExportRequest& request);
    StepOutcome RunStep(const DeleteRequest& request);
    StepOutcome RunStep(const CheckRequest& request);
    StepOutcome RunStep(const OptimizeRequest& request);
    StepOutcome RunStep(const RangeCheckRequest& request);

    // The ticked passes over the issue. Completed: they ran to the end and the rejected
    // tickets were deleted, so the wheel may follow. Refused: the player would not have the
    // damaged rows deleted, and nothing changed.
    enum class FilterOutcome { Failed, Refused, Stopped, Completed };
    FilterOutcome FilterTickets(IssueNo issue);
    struct WheelOutcome {
        int N;
        std::int32_t kept;  // -1 when the wheel failed or was stopped
        bool stopped;       // a stop came before its marks were committed: nothing written
    };
    WheelOutcome WheelTickets(IssueNo issue);
    void DeleteWheeledOut(IssueNo issue);
    // What the checked tickets won, per prize level, after the check's closing message.
    void ReportPrizes(const PrizeTableSetting& prizes, const MatchTally& tally,
                      std::int32_t tickets);
    // The question a step puts once its reading has found damaged rows in the issue (in the
    // whole table, without one): "是" deletes them; "否" refuses a step that rewrites marks,
    // and lets one that reads rows as they stand go on with them, remembered so the same rows
    // are not asked about again.
    DamagedRowsQuestion DamagedRowsQuestionFor(std::optional<IssueNo> issue, bool rewritesMarks);
    // A step that a stop cut short says so, with the tickets the issue really holds now.
    void ReportStopped(const std::string& what, std::int32_t left, const std::string& detail = {});
    // The bar and caption a step shows while it runs.
    void ShowStepProgress(int maximum, const char* caption);

    FailureWatch dialogs_;
    // The issue's tickets after the last filter run, when it read them: nothing written, or
    // the survivors once it deleted the rejected.
    std::optional<std::int32_t> filterRows_;
    PipelineContext context_;
    PipelineDriverView& view_;
    PipelineInputs inputs_;
    int progress_ = 0;
};

}  // namespace quorvex
