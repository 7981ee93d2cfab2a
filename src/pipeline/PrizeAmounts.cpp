/*
 * Reads the ticket price and the per-level prize sums from two setting strings against a prize
 * table. It never fails outright: each bad part falls back to the default price or leaves its
 * level unknown. Each problem adds a clause to one message, the clauses joined by semicolons. Yuan
 * is the shared number reader, and ParseAmount adds the optional pool prefix before it.
 */
#include "pipeline/PrizeAmounts.h"

#include <charconv>
#include <cmath>

#include "pipeline/SettingEntries.h"

namespace quorvex {

namespace {

constexpr std::string_view kPool = "奖池";
constexpr double kDefaultPrice = 2;

// A sum of 元 at or above 0 that is the whole text, written plainly ("2", "80000.5"): an
// exponent such as "2e1" is no sum a player writes, and is refused rather than read as 20.
std::optional<double> Yuan(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

std::optional<PrizeAmount> ParseAmount(std::string_view text) {
    PrizeAmount amount;
    // "奖池" alone is a pool of unknown sum; "奖池 50000" is a pool with the estimate 50000, the
    // blanks after the pool word trimmed.
    if (text.starts_with(kPool)) {
        amount.pool = true;
        text = TrimBlanks(text.substr(kPool.size()));
        if (text.empty()) return amount;
    }
    amount.yuan = Yuan(text);
    if (!amount.yuan) return std::nullopt;
    return amount;
}

void AddFault(std::string& fault, const std::string& more) {
    if (!fault.empty()) fault += ";";
    fault += more;
}

}  // namespace

PrizeMoney ReadPrizeMoney(const PrizeTable& table, std::string_view price,
                          std::string_view amounts) {
    PrizeMoney money;
    money.amounts.resize(table.Levels().size());
    const std::optional<double> typedPrice = Yuan(TrimBlanks(price));
    // A zero price falls back to 2 元 too, since it is not above 0.
    if (typedPrice && *typedPrice > 0) {
        money.ticketPrice = *typedPrice;
    } else {
        money.ticketPrice = kDefaultPrice;
        AddFault(money.fault, "quorvex.ini 中的每注价格 TicketPrice“" + std::string(price) +
                                  "”有误,已按每注 2 元计算");
    }
    if (TrimBlanks(amounts).empty()) return money;
    for (std::string_view entry : SettingEntries(amounts)) {
        const auto parts = SplitEntry(entry);
        // The level count stands for no match; the loop does not break, so when two levels share a
        // name the later one takes the amount.
        std::size_t level = table.Levels().size();
        if (parts)
            for (std::size_t i = 0; i < table.Levels().size(); ++i)
                if (table.Levels()[i].name == parts->first) level = i;
        const std::optional<PrizeAmount> amount = parts ? ParseAmount(parts->second) : std::nullopt;
        // A bad amount or unknown name leaves that level's default, an unknown sum, and adds a
        // clause to the fault.
        if (level == table.Levels().size() || !amount) {
            AddFault(money.fault, "quorvex.ini 中的奖金设置 PrizeAmounts 的“" + std::string(entry) +
                                      "”不是“奖级名称:金额”或“奖级名称:奖池[估计金额]”,"
                                      "该项按未知计");
            continue;
        }
        money.amounts[level] = *amount;
    }
    // The closing full stop goes on once, after all clauses.
    if (!money.fault.empty()) money.fault += "。";
    return money;
}

}  // namespace quorvex
