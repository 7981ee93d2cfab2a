#pragma once

#include <SQLiteCpp/Database.h>
#include <CLI/App.hpp>

#include <string>
#include <vector>

#include "filters/FilterSettings.h"
#include "model/NumberZones.h"
#include "model/Numbers.h"
#include "pipeline/PickPanel.h"

namespace quorvex::cli {

// The positional "issue" of a command, checked to be an issue number.
void AddIssueOption(CLI::App& command, IssueNo& issue, const std::string& description);

// --pick NUMBERS (required) and --bankers NUMBERS: the condition page's number panel.
class PickOptions {
  public:
    void AddTo(CLI::App& command);
    // Reads the numbers once the command's arguments are parsed; a number given in both lists
    // is a banker. Throws CLI::ValidationError for a bad list, more bankers than a ticket
    // holds, or too few numbers for a ticket.
    void Parse();
    // The panel holding the picked numbers and the bankers.
    PickPanel Panel() const;

  private:
    std::vector<std::string> pickText_;
    std::vector<std::string> bankerText_;
    std::vector<int> picked_;
    std::vector<int> bankers_;
};

// --conditions LIST: the ticked conditions, whose passes run.
class ConditionOptions {
  public:
    void AddTo(CLI::App& command);
    // Throws CLI::ValidationError for a bad list.
    void Parse();
    // The given conditions ticked, or without --conditions as the condition page starts: the
    // ticks the window kept, or every condition before it kept any; a custom zone's condition
    // only while the zone has members.
    FilterSettings Ticked(const NumberZones& zones, SQLite::Database& db) const;

  private:
    std::vector<std::string> text_;
    std::vector<int> conditions_;
};

}  // namespace quorvex::cli
