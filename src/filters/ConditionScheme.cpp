/*
 * Keeps condition sets as text in the table 条件方案, one row per name. The row with the empty name
 * holds the state between runs, and the name listing leaves it out. CurrentScheme builds a set
 * from the allowed flags in 参数表 and the page's ticks, wheel choice and custom zones.
 * ApplySchemeRanges writes a set's allowed values back through SetConditionRange, all inside one
 * savepoint. EncodeScheme and DecodeScheme convert a set to key=value lines, with runs of
 * consecutive integers written as a-b. Only saving creates the table, so every reader returns
 * nothing while it is absent.
 */
#include "filters/ConditionScheme.h"

#include <SQLiteCpp/Statement.h>

#include <charconv>
#include <exception>
#include <sstream>

#include "filters/ConditionStorage.h"
#include "store/ScopedSavepoint.h"
#include "store/WriteInProgress.h"

namespace quorvex {
namespace {

constexpr const char* kSchemeTable = "条件方案";

// The state between runs is the row with the empty name, which the player cannot give.
const std::string kSessionRow;

// Condition n owns the keys n*1000 to n*1000+999, matching ParamKey. The same bound caps how many
// values one parsed run may expand to.
constexpr int kKeysPerCondition = 1000;

// "3,5-7" for {3, 5, 6, 7}.
std::string JoinRuns(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
        if (!text.empty()) text += ',';
        text += std::to_string(values[i]);
        if (j > i) text += '-' + std::to_string(values[j]);
        i = j + 1;
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a leading '+' or space, trailing characters and values out of int range all
    // yield nullopt. A leading minus is accepted.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty text gives no parts, and a trailing separator adds no empty last part. "a,,b" still gives
// an empty middle part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

std::vector<int> ParseRuns(std::string_view text) {
    std::vector<int> values;
    for (std::string_view run : Split(text, ',')) {
        // The dash search starts at 1, so a leading minus is read as a sign rather than a range.
        // "-3" is the value -3 and "2-5" is 2 to 5.
        const std::size_t dash = run.find('-', 1);
        const std::optional<int> first = ParseInt(run.substr(0, dash));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : ParseInt(run.substr(dash + 1));
        // A piece that does not parse is dropped. A reversed run such as "7-3" adds nothing,
        // because the loop condition fails at once.
        if (!first || !last) continue;
        // One run expands to at most 1000 values, so "0-5000" yields only 0..999.
        for (int v = *first; v <= *last && v - *first < kKeysPerCondition; ++v) values.push_back(v);
    }
    return values;
}

// Runs of consecutive values, as the editor's ranges.
std::vector<std::pair<int, int>> Runs(const std::vector<int>& values) {
    std::vector<std::pair<int, int>> runs;
    for (int v : values) {
        // The values are expected ascending. A repeated value starts a new one-value run, so {5,5}
        // gives (5,5) twice.
        if (!runs.empty() && runs.back().second + 1 == v) {
            runs.back().second = v;
        } else {
            runs.emplace_back(v, v);
        }
    }
    return runs;
}

}  // namespace

void EnsureSchemeTable(SQLite::Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS 条件方案 (名称 TEXT PRIMARY KEY, 内容 TEXT NOT NULL)");
}

std::vector<std::string> SchemeNames(SQLite::Database& db) {
    if (!db.tableExists(kSchemeTable)) return {};
    // The empty name belongs to the between-runs state, so it is kept out of the list.
    SQLite::Statement query(db, "SELECT 名称 FROM 条件方案 WHERE 名称<>'' ORDER BY 名称");
    std::vector<std::string> names;
    while (query.executeStep()) names.push_back(query.getColumn(0).getString());
    return names;
}

void SaveScheme(SQLite::Database& db, const std::string& name, const ConditionScheme& scheme) {
    EnsureSchemeTable(db);
    // 名称 is the primary key, so saving under an existing name replaces that row.
    SQLite::Statement save(db, "INSERT OR REPLACE INTO 条件方案 (名称, 内容) VALUES (?, ?)");
    save.bind(1, name);
    save.bind(2, EncodeScheme(scheme));
    save.exec();
}

std::optional<ConditionScheme> LoadScheme(SQLite::Database& db, const std::string& name) {
    if (!db.tableExists(kSchemeTable)) return std::nullopt;
    SQLite::Statement read(db, "SELECT 内容 FROM 条件方案 WHERE 名称=?");
    read.bind(1, name);
    if (!read.executeStep()) return std::nullopt;
    return DecodeScheme(read.getColumn(0).getString());
}

bool DeleteScheme(SQLite::Database& db, const std::string& name) {
    if (!db.tableExists(kSchemeTable)) return false;
    SQLite::Statement remove(db, "DELETE FROM 条件方案 WHERE 名称=?");
    remove.bind(1, name);
    // exec returns the number of rows changed, so 0 means no set had the name.
    return remove.exec() > 0;
}

void SaveSessionState(SQLite::Database& db, const ConditionScheme& state) {
    // A session that changed nothing leaves the file as it was.
    if (LoadSessionState(db).value_or(ConditionScheme{}) == state) return;
    SaveScheme(db, kSessionRow, state);
}

std::optional<ConditionScheme> LoadSessionState(SQLite::Database& db) {
    return LoadScheme(db, kSessionRow);
}

ConditionScheme CurrentScheme(SQLite::Database& db, const FilterSettings& filters,
                              const NumberZones& zones) {
    ConditionScheme scheme;
    scheme.ticked = filters.ticked;
    scheme.wheel = filters.wheel;
    // The bounds 1000 to 16000 cover the blocks of conditions 1..15. For example, key 6012 becomes
    // value 12 of condition 6. ORDER BY keeps each list ascending.
    std::array<std::vector<int>, kConditionCount> allowed;
    SQLite::Statement query(db,
                            "SELECT 参数 FROM 参数表 WHERE 值>0 AND 参数>=? AND 参数<? "
                            "ORDER BY 参数");
    query.bind(1, kKeysPerCondition);
    query.bind(2, (kConditionCount + 1) * kKeysPerCondition);
    while (query.executeStep()) {
        const int key = query.getColumn(0).getInt();
        allowed[key / kKeysPerCondition - 1].push_back(key % kKeysPerCondition);
    }
    scheme.allowed = std::move(allowed);
    // The letter of number n is stored at index n - 1.
    std::array<std::string, kHighestNumber> letters;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        letters[n - 1] = zones(n, NumberZones::kCustomZone);
    scheme.customZones = std::move(letters);
    return scheme;
}

RangeOutcome ApplySchemeRanges(SQLite::Database& db, const ConditionScheme& scheme, Yield& yield) {
    // A between-runs state carries no allowed values, so nothing is written.
    if (!scheme.allowed) return RangeOutcome::Applied;
    // This is checked before any savepoint is opened, so nothing is written in that case.
    if (WriteInProgress(db)) return RangeOutcome::WriteInProgress;
    try {
        // One savepoint covers all fifteen conditions. Any exception skips Release and returns
        // Refused.
        ScopedSavepoint savepoint(db, "apply_condition_scheme");
        for (int n = 1; n <= kConditionCount; ++n) {
            const std::vector<std::pair<int, int>> runs = Runs((*scheme.allowed)[n - 1]);
            // Runs has no run only when the condition's list of values is empty.
            if (runs.empty()) {
                // No range allows nothing: the condition's values are all cleared at once.
                SQLite::Statement clear(db, "UPDATE 参数表 SET 值=0 WHERE 参数>=? AND 参数<?");
                clear.bind(1, n * kKeysPerCondition);
                clear.bind(2, (n + 1) * kKeysPerCondition);
                clear.exec();
                continue;
            }
            // The first run replaces the condition's allowed values and the later runs add to
            // them. For example, {3,5,6,7} sets 3..3 in Replace mode and then 5..7 in Add mode.
            RangeMode mode = RangeMode::Replace;
            for (const auto& [lower, upper] : runs) {
                // A value the table has no row for is skipped, as the editor skips it.
                SetConditionRange(db, n, lower, upper, mode, yield);
                mode = RangeMode::Add;
            }
        }
        savepoint.Release();
        return RangeOutcome::Applied;
    } catch (const std::exception&) {
        return RangeOutcome::Refused;
    }
}

std::string EncodeScheme(const ConditionScheme& scheme) {
    std::string text = "ticked=";
    for (bool on : scheme.ticked) text += on ? '1' : '0';
    // The wheel choice is stored as the integer of its enumerator.
    text += "\nwheel=" + std::to_string(static_cast<int>(scheme.wheel)) + '\n';
    if (scheme.allowed) {
        for (int n = 1; n <= kConditionCount; ++n)
            text += "allowed" + std::to_string(n) + '=' + JoinRuns((*scheme.allowed)[n - 1]) + '\n';
    }
    if (scheme.customZones) {
        text += "zones=";
        for (const std::string& letter : *scheme.customZones) text += letter + ',';
        // The array always holds entries, so the last character is a comma, and it becomes the
        // line's newline.
        text.back() = '\n';
    }
    // Empty pick and banker lists are left out. Decoding then leaves them empty.
    if (!scheme.picked.empty()) text += "picked=" + JoinRuns(scheme.picked) + '\n';
    if (!scheme.bankers.empty()) text += "bankers=" + JoinRuns(scheme.bankers) + '\n';
    return text;
}

ConditionScheme DecodeScheme(const std::string& text) {
    ConditionScheme scheme;
    for (std::string_view line : Split(text, '\n')) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        // ticks are read only from exactly fifteen characters, and any character other than '1'
        // reads as unticked.
        if (key == "ticked" && value.size() == kConditionCount) {
            for (int i = 0; i < kConditionCount; ++i) scheme.ticked[i] = value[i] == '1';
        } else if (key == "wheel") {
            const std::optional<int> index = ParseInt(value);
            // A wheel index outside the caption list leaves the default choice.
            if (index && *index >= 0 && *index < static_cast<int>(kWheelOptionCaptions.size()))
                scheme.wheel = static_cast<WheelOption>(*index);
        } else if (key.starts_with("allowed")) {
            // "allowed" is seven characters long, so the rest of the key is the condition number.
            const std::optional<int> n = ParseInt(key.substr(7));
            if (!n || *n < 1 || *n > kConditionCount) continue;
            // The first allowed line creates the array with every condition empty. Conditions that
            // have no line stay empty.
            if (!scheme.allowed) scheme.allowed.emplace();
            (*scheme.allowed)[*n - 1] = ParseRuns(value);
        } else if (key == "zones") {
            const std::vector<std::string_view> letters = Split(value, ',');
            // The zones line is taken only when it holds exactly kHighestNumber letters. Otherwise
            // customZones stays absent.
            if (letters.size() != kHighestNumber) continue;
            scheme.customZones.emplace();
            for (int i = 0; i < kHighestNumber; ++i) (*scheme.customZones)[i] = letters[i];
        } else if (key == "picked" || key == "bankers") {
            std::vector<int> numbers;
            for (int n : ParseRuns(value)) {
                // Numbers outside kLowestNumber..kHighestNumber are dropped.
                if (n >= kLowestNumber && n <= kHighestNumber) numbers.push_back(n);
            }
            (key == "picked" ? scheme.picked : scheme.bankers) = std::move(numbers);
        }
    }
    return scheme;
}

}  // namespace quorvex
