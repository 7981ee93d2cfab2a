/*
 * Judges whether the ticked conditions beat random choice. It compares the share of the pick's
 * tickets they keep with a Wilson 95% interval around the share of past draws that passed them.
 * EdgeVerdict words the outcome in three ways. A kept share inside the interval means no better
 * than random, an interval wholly above it means better, and one wholly below it means worse. The
 * formatting helpers turn shares into percentages, percentage points and a ratio.
 */
#include "filters/ConditionEdge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvex {

namespace {

// This is the two-sided 95% quantile of the standard normal distribution.
constexpr double kZ95 = 1.959963984540054;

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * share);
    return text;
}

std::string Points(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 100.0 * share);
    return text;
}

std::string Ratio(double ratio) {
    char text[32];
    // %.2g keeps two significant digits, for example 1.5 or 0.67, and prints 12.3 as 12.
    std::snprintf(text, sizeof text, "%.2g", ratio);
    return text;
}

}  // namespace

// The centre pulls p toward one half, and the half width stays above zero even when p is 0 or 1.
// For example, passed 0 of draws 10 gives centre ≈ 0.139 and half ≈ 0.139, so the interval is 0 to
// about 0.277. The clamp keeps it inside 0..1.
ShareInterval WilsonInterval95(int passed, int draws) {
    // Without draws the interval is the default whole range, 0 to 1.
    if (draws <= 0) return {};
    const double n = draws;
    const double p = passed / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double ConditionEdge::KeptShare() const {
    return pickTickets > 0 ? static_cast<double>(keptTickets) / static_cast<double>(pickTickets)
                           : 0.0;
}

double ConditionEdge::PassedShare() const {
    return draws > 0 ? static_cast<double>(drawsPassed) / draws : 0.0;
}

std::string EdgeVerdict(const ConditionEdge& edge) {
    if (edge.draws <= 0) return "没有可以回测的开奖号码,看不出条件是否胜过随机选号。";
    if (edge.pickTickets <= 0) return "选号生成不了号码,看不出条件是否胜过随机选号。";
    const double kept = edge.KeptShare();
    const double passed = edge.PassedShare();
    const ShareInterval interval = edge.Interval();
    const std::string draws = std::to_string(edge.draws);
    std::string text = std::string(edge.wholeGame ? "已勾选的条件在35选7的全部号码中留下 "
                                                  : "已勾选的条件留下选号中 ") +
                       std::to_string(edge.keptTickets) + " 注号码(" + Percent(kept) + "),最近 " +
                       draws + " 期开奖号码中有 " + std::to_string(edge.drawsPassed) + " 期通过(" +
                       Percent(passed) + ",95%的区间为 " + Percent(interval.low) + "~" +
                       Percent(interval.high) + ")。";
    // A kept share inside the interval cannot be told apart from the share random tickets would
    // let through.
    if (interval.low <= kept && kept <= interval.high)
        return text + "区间包含了 " + Percent(kept) + ",在这段历史上,这些条件并不比随机选出" +
               "同样多的号码更好。";
    // Since the kept share lies outside the interval, the interval is either wholly above it
    // (better) or wholly below it (worse).
    const bool better = interval.low > kept;
    text += better ? "在这段历史上,这些条件比随机选出同样多的号码好：开奖号码通过的比例比留下"
                     "号码的比例高 "
                   : "在这段历史上,这些条件比随机选出同样多的号码还差：开奖号码通过的比例比留下"
                     "号码的比例低 ";
    text += Points(std::abs(passed - kept)) + " 个百分点";
    // The ratio is only shown when the kept share is positive, which avoids dividing by zero.
    if (kept > 0) text += "(是它的 " + Ratio(passed / kept) + " 倍)";
    return text + "。不过 " + draws + " 期只是很小的样本,以后未必如此。";
}

}  // namespace quorvex
