#pragma once

#include <CLI/App.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Session.h"

namespace quorvex::cli {

// A subcommand's work once the data folder is open; returns the exit status.
using CommandRun = std::function<int(Session&)>;

// The subcommands the parser knows, each with its run.
class CommandTable {
  public:
    // Adds the subcommand name under parent (the program or a subcommand group).
    CLI::App* Add(CLI::App& parent, const std::string& name, const std::string& description,
                  CommandRun run) {
        CLI::App* command = parent.add_subcommand(name, description);
        commands_.emplace_back(command, std::move(run));
        return command;
    }

    // The run of the subcommand the arguments chose; nullptr when none was.
    const CommandRun* Chosen() const {
        for (const auto& [command, run] : commands_)
            if (command->parsed()) return &run;
        return nullptr;
    }

  private:
    std::vector<std::pair<CLI::App*, CommandRun>> commands_;
};

// The subcommands by the part of the program they stand for, each a thin adapter over the
// core functions the window's page calls.
void AddHistoryCommands(CLI::App& app, CommandTable& table);      // history page
void AddHistoryFileCommands(CLI::App& app, CommandTable& table);  // history files in and out
void AddConditionCommands(CLI::App& app, CommandTable& table);    // condition page
void AddAnalysisCommands(CLI::App& app, CommandTable& table);     // 分析表
void AddTicketCommands(CLI::App& app, CommandTable& table);       // ticket page
void AddWheelCommands(CLI::App& app, CommandTable& table);        // the ticket page's tools
void AddOddsCommands(CLI::App& app, CommandTable& table);         // the odds of the tickets

}  // namespace quorvex::cli
