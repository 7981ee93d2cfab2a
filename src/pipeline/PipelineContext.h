#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "seams/Dialogs.h"
#include "seams/PhaseReport.h"
#include "seams/Yield.h"

namespace quorvex {

// What the pipeline steps report to the ticket page while they run: the bar of each step's
// own progress values and, for the phases that read or write the whole issue, the phase.
class PipelineView : public PhaseReport {
  public:
    virtual void SetProgressMaximum(int maximum) = 0;
    // A value above the maximum leaves the bar as it is.
    virtual void SetProgress(int value) = 0;
    // prepend false: the tip box becomes text + CR LF + CR LF; prepend true: the same
    // followed by the previous text, so the newest entry stands on top.
    virtual void ShowTip(const std::string& text, bool prepend) = 0;
    // emptyView true: the grid shows no ticket at all.
    virtual void RefreshTicketGrid(bool emptyView) = 0;
    virtual void Beep() = 0;
};

// Everything a pipeline step works with, owned by the main window (or a test).
struct PipelineContext {
    SQLite::Database& db;
    HistoryWindow& recentDraws;
    CaiPiao& caiPiao;
    Dialogs& dialogs;
    Yield& yield;  // Pump() answers whether the player pressed Stop
    PipelineView& view;
};

}  // namespace quorvex
