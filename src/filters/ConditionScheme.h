#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "filters/ApplyConditionRange.h"
#include "filters/FilterSettings.h"
#include "model/NumberZones.h"
#include "seams/Yield.h"

namespace quorvex {

// A set of settings the player keeps in the database, in the program's own table 条件方案
// (named sets) so that a backup carries it. A named set holds the allowed values of every
// condition, the ticks, the custom zones and the wheel choice; the state kept from one run to
// the next holds the pick, the bankers, the ticks and the wheel choice.
struct ConditionScheme {
    std::array<bool, kConditionCount> ticked = FilterSettings{}.ticked;
    WheelOption wheel = WheelOption::Bao6;
    // Allowed values of conditions 1..15, ascending; absent in the state between runs.
    std::optional<std::array<std::vector<int>, kConditionCount>> allowed;
    // The custom zone letter of numbers 1..35 ("A", "B", "C" or "N"); absent between runs.
    std::optional<std::array<std::string, kHighestNumber>> customZones;
    // Ascending; empty in a named set.
    std::vector<int> picked;
    std::vector<int> bankers;

    bool operator==(const ConditionScheme&) const = default;
};

// Creates 条件方案 when the database has none; the delivered tables are left as they are.
// Only saving creates it: reading a database without it finds no set.
void EnsureSchemeTable(SQLite::Database& db);

// The names of the saved sets, in the order of their text.
std::vector<std::string> SchemeNames(SQLite::Database& db);

// Saves the set under `name` (not blank), replacing a set of that name.
void SaveScheme(SQLite::Database& db, const std::string& name, const ConditionScheme& scheme);

// nullopt when no set has the name.
std::optional<ConditionScheme> LoadScheme(SQLite::Database& db, const std::string& name);

// False when no set had the name.
bool DeleteScheme(SQLite::Database& db, const std::string& name);

// The state kept between runs; it never shows among the named sets. Saving a state equal to
// the stored one (or, with none stored, to the state of a first start) writes nothing.
void SaveSessionState(SQLite::Database& db, const ConditionScheme& state);
std::optional<ConditionScheme> LoadSessionState(SQLite::Database& db);

// The set as the database and the page have it now: allowed values from 参数表, custom
// zones, ticks and wheel choice.
ConditionScheme CurrentScheme(SQLite::Database& db, const FilterSettings& filters,
                              const NumberZones& zones);

// Sets every condition's allowed values to the set's, each run of values as "修改条件" (the
// first) and "增加条件" (the others) would set it, all or nothing. WriteInProgress (nothing
// written) while a long step keeps a transaction open; Refused when a write fails (rolled
// back). A set without allowed values changes nothing and is Applied.
RangeOutcome ApplySchemeRanges(SQLite::Database& db, const ConditionScheme& scheme, Yield& yield);

// The text a set is stored as, and back; unreadable lines are skipped.
std::string EncodeScheme(const ConditionScheme& scheme);
ConditionScheme DecodeScheme(const std::string& text);

}  // namespace quorvex
