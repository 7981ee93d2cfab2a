/*
 * Parses the PrizeTable setting into levels, each keyed by the basic numbers matched and whether
 * the special number is held. Malformed or duplicate entries make the parse fail. It also maps a
 * draw's match tally onto those levels, for counting and for the text shown. ReadPrizeTable falls
 * back to the default table, which Default parses once from the default setting.
 */
#include "pipeline/PrizeTable.h"

#include "pipeline/SettingEntries.h"
#include "store/Settings.h"

namespace quorvex {

namespace {

std::optional<PrizeLevel> ParseLevel(std::string_view entry) {
    const auto parts = SplitEntry(entry);
    if (!parts) return std::nullopt;
    // SplitEntry gives the match part first, then the name: "6+1:二等奖" gives matched "6+1" and name
    // "二等奖".
    const auto [matched, name] = *parts;
    PrizeLevel level;
    level.name = name;
    // Only one leading digit 0..7 is read: "10:x" fails because its rest "0" is neither empty nor
    // "+1".
    if (level.name.empty() || matched.empty() || matched[0] < '0' || matched[0] > '7')
        return std::nullopt;
    level.basic = matched[0] - '0';
    const std::string_view rest = TrimBlanks(matched.substr(1));
    if (rest == "+1")
        level.special = true;
    else if (!rest.empty())
        return std::nullopt;
    // Seven basic numbers leave no room in a ticket for the special number.
    if (level.special && level.basic == 7) return std::nullopt;
    return level;
}

}  // namespace

std::optional<PrizeTable> PrizeTable::Parse(std::string_view text, std::string* fault) {
    PrizeTable table;
    // fault is written only on failure, and only when the caller passed somewhere to put it.
    const auto fail = [&](const std::string& why) -> std::optional<PrizeTable> {
        if (fault) *fault = why;
        return std::nullopt;
    };
    if (TrimBlanks(text).empty()) return fail("没有任何奖级");
    for (std::string_view entry : SettingEntries(text)) {
        const std::optional<PrizeLevel> level = ParseLevel(entry);
        if (!level)
            return fail("“" + std::string(entry) +
                        "”不是“中的基本号个数[+1]:奖级名称”(例如“6+1:二等奖”)");
        // Duplicates are judged by basic and special together, so "6:x" and "6+1:y" both stand,
        // and two levels may share a name.
        for (const PrizeLevel& earlier : table.levels_)
            if (earlier.basic == level->basic && earlier.special == level->special)
                return fail("“" + std::string(entry) + "”与前面的奖级重复");
        table.levels_.push_back(*level);
    }
    return table;
}

const PrizeTable& PrizeTable::Default() {
    // Parsed on the first call and kept for the program's life.
    static const PrizeTable table = *Parse(Settings{}.prizeTable);
    return table;
}

std::optional<std::size_t> PrizeTable::LevelOf(int basic, bool special) const {
    std::optional<std::size_t> plain;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i].basic != basic) continue;
        // A level asking for the special number wins at once when the ticket holds it; otherwise
        // the plain level of the same count is used, so with only "6:x" present a ticket of 6 plus
        // the special number gets "x".
        if (levels_[i].special && special) return i;
        if (!levels_[i].special) plain = i;
    }
    return plain;
}

std::vector<std::int64_t> PrizeCounts(const PrizeTable& table, const MatchTally& tally) {
    std::vector<std::int64_t> counts(table.Levels().size(), 0);
    // Each tally cell is added to at most one level, the one LevelOf gives; cells naming no level
    // are dropped.
    for (int basic = 0; basic < static_cast<int>(tally.size()); ++basic)
        for (int special = 0; special <= 1; ++special)
            if (const auto level = table.LevelOf(basic, special == 1))
                counts[*level] += tally[basic][special];
    return counts;
}

PrizeTableSetting ReadPrizeTable(std::string_view setting) {
    std::string fault;
    if (std::optional<PrizeTable> table = PrizeTable::Parse(setting, &fault)) return {*table, {}};
    return {PrizeTable::Default(),
            "quorvex.ini 中的奖级设置 PrizeTable 有误：" + fault + ",已按默认奖级计算。"};
}

std::string PrizeCountsText(const PrizeTable& table, const std::vector<std::int64_t>& counts) {
    std::string text;
    // Stops at the shorter of the levels and the counts, and levels with zero tickets are left out
    // of the text.
    for (std::size_t i = 0; i < table.Levels().size() && i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        if (!text.empty()) text += ",";
        text += table.Levels()[i].name + " " + std::to_string(counts[i]) + " 注";
    }
    return text.empty() ? "没有号码中奖" : text;
}

}  // namespace quorvex
