#pragma once

#include <functional>
#include <string>
#include <utility>

#include "cli/CliDialogs.h"
#include "cli/Report.h"
#include "cli/Session.h"
#include "history/HistoryContext.h"
#include "history/HistoryDriver.h"
#include "history/HistoryGridHooks.h"

namespace quorvex::cli {

// The history driver as a command uses it: no window to keep painted, no grid to reload, and
// the questions answered from the command's arguments (answers; an unanswered one is kept in
// unanswered and refused). changeBegins: as HistoryDriver's.
struct HistoryWork {
    explicit HistoryWork(Session& session, std::function<void()> changeBegins = {})
        : context{session.Db(), session.recentDraws, session.caiPiao, session.zones, yield, grid},
          dialogs(report, [this](const std::string& question) { unanswered = question; }),
          driver(context, dialogs, std::move(changeBegins)) {}
    HistoryWork(const HistoryWork&) = delete;
    HistoryWork& operator=(const HistoryWork&) = delete;

    NoYield yield;
    NoHistoryGrid grid;
    HistoryContext context;
    Report report;
    std::string unanswered;
    CliDialogs dialogs;
    HistoryDriver driver;
};

}  // namespace quorvex::cli
