// quorvex-cli: the program's core on the command line, for scripts, batch runs and checking
// results without a window, on the same data folder as the window.
#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/CommandFailure.h"
#include "cli/CommandLineWords.h"
#include "cli/CommandTable.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "store/DefaultDataFolder.h"

int main(int argc, char** argv) {
    using namespace quorvex::cli;
    CLI::App app{
        "Quorvex on the command line: the draw history, the analysis, the conditions "
        "and the ticket steps of the window, on the same data folder.",
        "quorvex-cli"};
    std::string dataDir;
    bool json = false;
    app.add_option("--data-dir", dataDir,
                   "Folder of the database and settings; default: the window's per-user folder")
        ->type_name("DIR");
    app.add_flag("--json", json, "Print one JSON document instead of readable lines");
    app.set_version_flag("--version", "6.1");
    app.require_subcommand(1);
    // The common options may stand after the subcommand too.
    app.fallthrough();

    CommandTable table;
    AddHistoryCommands(app, table);
    AddHistoryFileCommands(app, table);
    AddAnalysisCommands(app, table);
    AddConditionCommands(app, table);
    AddTicketCommands(app, table);
    AddWheelCommands(app, table);
    AddExplainCommands(app, table);
    AddOddsCommands(app, table);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version go to standard output with status 0.
        if (error.get_exit_code() == 0) return app.exit(error);
        std::cerr << "quorvex-cli: " << OneLine(error.what()) << '\n';
        return kExitUsage;
    }

    try {
        const CommandTable::Entry& chosen = *table.Chosen();
        const std::filesystem::path folder =
            dataDir.empty() ? quorvex::DefaultDataFolder() : std::filesystem::path(dataDir);
        // The default folder is set up by whichever program comes first, as the window does.
        const bool missing = !dataDir.empty() && !std::filesystem::exists(folder);
        if (missing && chosen.use() == FolderUse::Reads)
            throw CommandFailure(kExitFailed,
                                 "数据文件夹“" + folder.string() + "”不存在,请检查 --data-dir。");
        Session session(folder, json);
        if (missing) std::cerr << "quorvex-cli: 已新建数据文件夹“" << folder.string() << "”\n";
        return chosen.run(session);
    } catch (const CommandFailure& failure) {
        std::cerr << "quorvex-cli: " << OneLine(CommandLineWords(failure.what())) << '\n';
        return failure.Status();
    } catch (const std::exception& failure) {
        std::cerr << "quorvex-cli: " << OneLine(failure.what()) << '\n';
        return kExitFailed;
    }
}
