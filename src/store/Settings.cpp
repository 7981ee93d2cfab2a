/*
 * Reads and writes the settings as an INI file through one table that maps each key name to a
 * Settings member, so both directions cover the same keys and the writer emits them in the table's
 * order. Loading keeps the defaults for anything absent and takes only name=value lines of the
 * [General] section; writing builds the whole text first and swaps it in through a rename.
 */
#include "store/Settings.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace quorvex {

namespace {

constexpr std::string_view kSection = "General";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

struct Key {
    const char* name;
    std::string Settings::*field;
};

// Holding member pointers lets LoadSettings assign and WriteSettings read a field by its name
// without one branch per key.
constexpr std::array<Key, 12> kKeys{{
    {"DbFileName", &Settings::dbFileName},
    {"DbBackupFileName", &Settings::dbBackupFileName},
    {"UpdateUrl", &Settings::updateUrl},
    {"NewsOperation", &Settings::newsOperation},
    {"NewsTarget", &Settings::newsTarget},
    {"HelpOperation", &Settings::helpOperation},
    {"CaptionSuffix", &Settings::captionSuffix},
    {"SingleInstanceMessage", &Settings::singleInstanceMessage},
    {"MissingDatabaseMessage", &Settings::missingDatabaseMessage},
    {"PrizeTable", &Settings::prizeTable},
    {"TicketPrice", &Settings::ticketPrice},
    {"PrizeAmounts", &Settings::prizeAmounts},
}};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Values with blanks at either end (the caption suffix starts with one) or that are
// themselves quoted travel inside double quotes, as in Qt's INI files.
bool NeedsQuotes(std::string_view value) {
    if (value.empty()) return false;
    if (kBlanks.find(value.front()) != std::string_view::npos) return true;
    if (kBlanks.find(value.back()) != std::string_view::npos) return true;
    // A value already wrapped in quotes gets a second pair, since loading strips only the outer
    // pair: "a" is written as ""a"" and reads back as "a".
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& iniFile) {
    Settings settings;
    if (!std::filesystem::exists(iniFile)) return settings;

    std::ifstream in(iniFile, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the settings file " + iniFile.string());

    bool inSection = false;
    bool firstLine = true;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = line;
        // A byte-order mark is only looked for before the first line.
        if (firstLine && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
        firstLine = false;
        // Files saved with CRLF endings leave a carriage return after getline.
        if (text.ends_with('\r')) text.remove_suffix(1);
        text = Trim(text);

        if (text.starts_with('[') && text.ends_with(']')) {
            // A header for another section turns reading off until the next [General]; lines
            // before any header are skipped.
            inSection = Trim(text.substr(1, text.size() - 2)) == kSection;
            continue;
        }
        const auto equals = text.find('=');
        if (!inSection || equals == std::string_view::npos) continue;

        const std::string_view name = Trim(text.substr(0, equals));
        for (const Key& key : kKeys) {
            // The value is trimmed before it is unquoted, so blanks inside the quotes survive; a
            // key given twice keeps its last value.
            if (name == key.name) settings.*key.field = Unquote(Trim(text.substr(equals + 1)));
        }
    }
    return settings;
}

void WriteSettings(const Settings& settings, const std::filesystem::path& iniFile) {
    std::string text = "[" + std::string(kSection) + "]\n";
    for (const Key& key : kKeys) {
        const std::string& value = settings.*key.field;
        // Each key takes exactly one line, so a line break would split it on reading.
        if (value.find_first_of("\r\n") != std::string::npos) {
            throw std::invalid_argument(std::string("the setting ") + key.name +
                                        " cannot hold a line break");
        }
        text += key.name;
        text += '=';
        text += NeedsQuotes(value) ? '"' + value + '"' : value;
        text += '\n';
    }

    // Written beside the file and renamed over it, so a failed write keeps the old settings.
    std::filesystem::path partial = iniFile;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        // The stream is tested after close, so a failed flush also counts as a failed write.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("cannot write the settings file " + iniFile.string());
        }
    }
    std::filesystem::rename(partial, iniFile);
}

}  // namespace quorvex
