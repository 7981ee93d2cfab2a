#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// One prize level: the basic numbers a ticket must match and whether it must hold the special
// number as well.
struct PrizeLevel {
    int basic = 0;
    bool special = false;
    std::string name;
};

// The game's prize levels, best first, as the setting PrizeTable (quorvex.ini) names them:
// entries separated by commas, each the basic numbers matched, "+1" when the special number
// must be held too, a colon and the level's name ("6+1:二等奖").
class PrizeTable {
  public:
    // nullopt with the fault in words for the player when the text names no proper table.
    static std::optional<PrizeTable> Parse(std::string_view text, std::string* fault = nullptr);
    // The table the settings carry unless the player changes them.
    static const PrizeTable& Default();

    const std::vector<PrizeLevel>& Levels() const { return levels_; }

    // The level (its place in Levels()) a ticket won with basic numbers of the draw's seven,
    // holding the special number or not: a level asking for the special number comes before
    // the one of the same basic numbers without it. nullopt when it won nothing.
    std::optional<std::size_t> LevelOf(int basic, bool special) const;

  private:
    std::vector<PrizeLevel> levels_;
};

// Tickets counted by the basic numbers of a draw they match (0..7) and whether they hold its
// special number (0, 1).
using MatchTally = std::array<std::array<std::int64_t, 2>, 8>;

// The tickets of a tally per level of the table, in its order.
std::vector<std::int64_t> PrizeCounts(const PrizeTable& table, const MatchTally& tally);

// The table of the setting; a faulty setting gives the default and a message saying so.
struct PrizeTableSetting {
    PrizeTable table;
    std::string fault;  // empty when the setting was read
};
PrizeTableSetting ReadPrizeTable(std::string_view setting);

// "三等奖 1 注,七等奖 3 注" for the levels with tickets (counts per level, in the table's order);
// "没有号码中奖" when there are none.
std::string PrizeCountsText(const PrizeTable& table, const std::vector<std::int64_t>& counts);

}  // namespace quorvex
