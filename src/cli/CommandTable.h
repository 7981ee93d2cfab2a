#pragma once

#include <CLI/App.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Session.h"

namespace quorvex::cli {

// Whether a subcommand stores anything in the data folder. One that only reads refuses a
// --data-dir that does not exist, where a typo would otherwise show an empty history; one that
// writes makes the folder, and says so.
enum class FolderUse { Reads, Writes };

// A subcommand's work once the data folder is open; returns the exit status.
using CommandRun = std::function<int(Session&)>;

// The subcommands the parser knows, each with its run and what it does to the data folder.
class CommandTable {
  public:
    // Adds the subcommand name under parent (the program or a subcommand group).
    CLI::App* Add(CLI::App& parent, const std::string& name, const std::string& description,
                  CommandRun run, FolderUse use = FolderUse::Reads) {
        return Add(parent, name, description, std::move(run), [use] { return use; });
    }
    // The same for a subcommand whose use depends on its arguments, asked once they are parsed.
    CLI::App* Add(CLI::App& parent, const std::string& name, const std::string& description,
                  CommandRun run, std::function<FolderUse()> use) {
        CLI::App* command = parent.add_subcommand(name, description);
        commands_.push_back({command, std::move(run), std::move(use)});
        return command;
    }

    struct Entry {
        CLI::App* command;
        CommandRun run;
        std::function<FolderUse()> use;
    };
    // The subcommand the arguments chose; nullptr when none was.
    const Entry* Chosen() const {
        for (const Entry& entry : commands_)
            if (entry.command->parsed()) return &entry;
        return nullptr;
    }

  private:
    std::vector<Entry> commands_;
};

// The subcommands by the part of the program they stand for, each a thin adapter over the
// core functions the window's page calls.
void AddHistoryCommands(CLI::App& app, CommandTable& table);      // history page
void AddHistoryFileCommands(CLI::App& app, CommandTable& table);  // history files in and out
void AddConditionCommands(CLI::App& app, CommandTable& table);    // condition page
void AddAnalysisCommands(CLI::App& app, CommandTable& table);     // 分析表
void AddTicketCommands(CLI::App& app, CommandTable& table);       // ticket page
void AddWheelCommands(CLI::App& app, CommandTable& table);        // the ticket page's tools
void AddExplainCommands(CLI::App& app, CommandTable& table);      // why a ticket is kept
void AddOddsCommands(CLI::App& app, CommandTable& table);         // the odds of the tickets

}  // namespace quorvex::cli
