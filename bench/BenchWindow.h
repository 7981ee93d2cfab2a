#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "seams/Dialogs.h"
#include "ui/ShellOpener.h"
#include "ui/Startup.h"
#include "ui/frmMain.h"

namespace quorvex::bench {

// A desktop that opens nothing.
class NoShell final : public ShellOpener {
  public:
    void Open(const QString&, const QString&, const QString&) override {}
};

// The real main window over a data folder, as the program starts it, with a desktop that
// opens nothing; nullptr after telling the benchmark when it did not start.
inline std::unique_ptr<frmMain> StartBenchWindow(benchmark::State& state,
                                                 const std::filesystem::path& folder,
                                                 Dialogs& dialogs) {
    static NoShell shell;
    std::unique_ptr<frmMain> window = StartQuorvex(folder, dialogs, shell);
    if (!window) state.SkipWithError("the window did not start");
    return window;
}

}  // namespace quorvex::bench
