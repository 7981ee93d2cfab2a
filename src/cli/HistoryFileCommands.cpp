// History files in and out of the data folder.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/Interrupt.h"
#include "cli/Output.h"
#include "history/HistoryExport.h"
#include "history/HistoryTable.h"

namespace quorvex::cli {
namespace {

int ExportHistory(Session& session, const std::filesystem::path& file) {
    const std::filesystem::path target = std::filesystem::absolute(file);
    const HistoryTable table = ReadHistoryTable(session.db());
    Interrupt interrupt;
    bool written = false;
    try {
        written = WriteHistoryFile(table, target, *HistoryFileFormatOf(target), interrupt);
    } catch (const HistoryExportFailed& failure) {
        throw CommandFailure(kExitFailed, failure.what());
    }
    if (!written)
        throw CommandFailure(kExitInterrupted, "stopped: " + target.string() + " was not written");
    if (session.json())
        PrintJson(std::cout, {{"file", target.string()}, {"draws", table.rows.size()}});
    else
        std::cout << "已导出 " << table.rows.size() << " 期开奖数据到“" << target.string() << "”\n";
    return kExitOk;
}

}  // namespace

void AddHistoryFileCommands(CLI::App& app, CommandTable& table) {
    auto file = std::make_shared<std::string>();
    CLI::App* exportHistory =
        table.Add(app, "export-history",
                  "Write the stored draws with their statistics to FILE: .csv (UTF-8) or .xlsx",
                  [file](Session& session) { return ExportHistory(session, *file); });
    exportHistory->add_option("file", *file, "The file to write, ending in .csv or .xlsx")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& name) -> std::string {
                return HistoryFileFormatOf(name) ? "" : "the file must end in .csv or .xlsx";
            },
            "FILE.csv|FILE.xlsx"));
}

}  // namespace quorvex::cli
