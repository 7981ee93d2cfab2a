/*
 * Turns a TicketOdds into the Chinese text the player reads. Small formatters render a chance as
 * one in so many, a share as a percentage, sums of 元, and prize amounts. OddsText joins them into
 * lines separated by CR LF. ReturnLines then adds the expected return; when some prize amounts are
 * unknown, it gives what is known and the amount that would break even. The two summaries reuse
 * the same formatters for shorter lines.
 */
#include "pipeline/OddsText.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace quorvex {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Num(std::int64_t value) {
    return std::to_string(value);
}

// The levels of unknown amount.
std::vector<std::string> UnknownLevels(const TicketOdds& odds) {
    std::vector<std::string> names;
    for (const LevelOdds& level : odds.levels)
        if (!level.amount.yuan) names.push_back(level.name);
    return names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    // 、 goes between names, none before the first: A, B gives A、B.
    for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
    return text;
}

std::string ReturnLines(const TicketOdds& odds) {
    std::string lines;
    if (const std::optional<double> loss = odds.ExpectedLoss()) {
        lines += "平均回报：约 " + YuanText(*odds.expectedReturn) + " 元,";
        // A negative loss is worded as a gain: a loss of -3.5 reads 平均多得约 3.5 元.
        lines += *loss >= 0 ? "平均损失约 " + YuanText(*loss) + " 元"
                            : "平均多得约 " + YuanText(-*loss) + " 元";
        // The ratio is given only for a positive cost.
        if (odds.cost > 0)
            lines += "(每花 1 元平均拿回 " + Fixed(*odds.expectedReturn / odds.cost, 2) + " 元)";
        return lines + "。" + kCrLf;
    }
    const std::vector<std::string> unknown = UnknownLevels(odds);
    // noneKnown also holds when there are no levels at all, since 0 equals 0.
    const bool noneKnown = unknown.size() == odds.levels.size();
    lines += "平均回报：未知,因为" +
             (noneKnown ? std::string("各奖级的奖金都未设") : Listed(unknown) + "的奖金未知") +
             "(可在 quorvex.ini 的 PrizeAmounts 中填写)。";
    if (!noneKnown) lines += "奖金已知的奖级平均回报约 " + YuanText(odds.knownReturn) + " 元。";
    lines += kCrLf;
    // Only the first level with a breakEven adds its line. A value of 0 or less means the known
    // levels already cover the cost.
    for (const LevelOdds& level : odds.levels) {
        if (!level.breakEven) continue;
        lines += *level.breakEven > 0 ? level.name + "奖金要达到约 " + YuanText(*level.breakEven) +
                                            " 元(其余未知奖级按 0 元计),平均回报才抵得上花费。"
                                      : std::string("奖金已知的奖级平均回报已抵得上花费。");
        return lines + kCrLf;
    }
    return lines;
}

}  // namespace

std::string OneInText(std::int64_t part, std::int64_t all) {
    // For example, 3 in 36 gives n = 12 and 约 1/12; 4 in 10 gives 2.5 and 约 1/2.5; 5 in 10 gives
    // 2.0, shown as 约 1/2.
    if (part <= 0) return "没有机会";
    if (part >= all) return "一定会中";
    const double n = static_cast<double>(all) / static_cast<double>(part);
    // Below ten, one decimal is kept with a trailing .0 dropped; from ten on, n is rounded to a
    // whole number.
    if (n < 10) {
        std::string text = Fixed(n, 1);
        if (text.ends_with(".0")) text.resize(text.size() - 2);
        return "约 1/" + text;
    }
    return "约 1/" + Fixed(std::round(n), 0);
}

std::string ChancePercent(double share) {
    if (share <= 0) return "0%";
    if (share >= 1) return "100%";
    char text[64];
    // Three significant digits: a share of 1/12 gives 8.33%.
    std::snprintf(text, sizeof text, "%.3g%%", 100.0 * share);
    return text;
}

std::string YuanText(double yuan) {
    std::string text = Fixed(yuan, 2);
    // For example, 9.60 becomes 9.6, 12.00 becomes 12, and 0.45 stays. A tiny negative sum rounds
    // to -0.00, which becomes -0 and then 0.
    if (text.ends_with(".00"))
        text.resize(text.size() - 3);
    else if (text.ends_with('0'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string AmountText(const PrizeAmount& amount) {
    // A pool level names its estimate when a sum is set; without one, it reads as unknown.
    if (amount.pool)
        return amount.yuan ? "奖池(估计 " + YuanText(*amount.yuan) + " 元)" : "奖池(未知)";
    return amount.yuan ? YuanText(*amount.yuan) + " 元" : "未知";
}

std::string OddsText(const TicketOdds& odds, bool levelLines) {
    const auto share = [&](std::int64_t part) {
        // outcomes is the denominator of every share shown.
        return static_cast<double>(part) / static_cast<double>(odds.outcomes);
    };
    std::string text = "第" + Num(odds.issue) + "期 " + Num(odds.tickets) + " 注号码,花费 " +
                       YuanText(odds.cost) + " 元(每注 " + YuanText(odds.ticketPrice) + " 元)。" +
                       kCrLf;
    text +=
        "下一期开奖共有 " + Num(odds.outcomes) +
        " 种可能(35个号码中摇出7个基本号,再从余下的28个中摇出特别号),以下按每一种可能精确计算。" +
        kCrLf;
    const std::int64_t any = odds.AnyPrizeOutcomes();
    text += "至少中一个奖的机会：" + OneInText(any, odds.outcomes) + "(" +
            ChancePercent(share(any)) + ")" + kCrLf;
    // The levelLines test sits in the loop condition, so false skips every level line.
    for (std::size_t i = 0; levelLines && i < odds.levels.size(); ++i) {
        const LevelOdds& level = odds.levels[i];
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.3g", level.expectedTickets);
        // The first level has none better.
        text += "  " + level.name + (i == 0 ? "" : "或更好") + "：机会" +
                OneInText(level.winningOutcomes, odds.outcomes) + "(" +
                ChancePercent(share(level.winningOutcomes)) + "),平均中" + level.name + " " +
                expected + " 注,奖金" + AmountText(level.amount) + kCrLf;
    }
    return text + ReturnLines(odds);
}

std::string CostAndReturnSummary(const TicketOdds& odds) {
    return "花费 " + YuanText(odds.cost) + " 元," +
           (odds.expectedReturn ? "平均回报约 " + YuanText(*odds.expectedReturn) + " 元"
                                : std::string("平均回报未知(有奖级的奖金未设)"));
}

std::string OddsSummary(const TicketOdds& odds) {
    // The status line adds the chance of any prize to the cost and return summary.
    return CostAndReturnSummary(odds) + ",至少中一个奖的机会" +
           OneInText(odds.AnyPrizeOutcomes(), odds.outcomes);
}

}  // namespace quorvex
