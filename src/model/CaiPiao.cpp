#include "model/CaiPiao.h"

#include <algorithm>

#include "model/Features.h"
#include "model/LeadingNumber.h"

namespace quorvex {

namespace {

constexpr int kPreviousDraw = 1;
constexpr int kMostDrawsRemembered = HistoryWindow::kRows - 1;

bool RowHolds(const HistoryWindow& recentDraws, int row, std::int32_t number) {
    for (int column = 1; column <= HistoryWindow::kColumns; ++column)
        if (recentDraws(row, column) == number) return true;
    return false;
}

bool RowHoldsNeighbourOf(const HistoryWindow& recentDraws, int row, std::int32_t number) {
    for (int column = 1; column <= HistoryWindow::kColumns; ++column) {
        const std::int32_t drawn = recentDraws(row, column);
        if (drawn - 1 == number || drawn + 1 == number) return true;
    }
    return false;
}

// The generator behind the formulas, written out so that the scores and the low-chance flags
// come out the same on every machine, compiler and library version. Re-seeding with a value
// always gives the same draw: the seed's 64-bit two's-complement pattern goes through the
// output function of SplitMix64 (Steele, Lea and Flood 2014), a bijection that spreads
// neighbouring seeds evenly, and the top 32 bits are the draw k / 2^32 in [0, 1).
double UniformFromSeed(std::int64_t seed) {
    std::uint64_t z = static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    constexpr double kTwoToThe32 = 4294967296.0;
    return static_cast<double>(z >> 32) / kTwoToThe32;
}

}  // namespace

void CaiPiao::SetHistoryRcord(const HistoryWindow& recentDraws) {
    recentDraws_ = recentDraws;
    historyLoaded_ = true;
    ready_ = false;
}

std::int32_t CaiPiao::KillCOUNT(int n, Yield& yield) {
    if (n < kLowestNumber || n > kHighestNumber) return -1;
    if (!ready_) ComputeKillCounts(yield);
    return killCounts_[n - 1];
}

void CaiPiao::ComputeKillCounts(Yield& yield) {
    // No tally of an earlier window is ever read for this one.
    killCounts_.fill(0);
    if (!historyLoaded_ || curQS <= 0) return;
    for (std::int64_t i = std::int64_t{beginBit} + 1; i <= std::int64_t{beginBit} + kFormulaCount;
         ++i) {
        if (RowHolds(recentDraws_, kPreviousDraw, FormulaPick(i, curQS - 1)))
            ++killCounts_[FormulaPick(i, curQS) - 1];
        yield.Pump();
    }
    ready_ = true;
}

std::int32_t CaiPiao::FormulaPick(std::int64_t i, IssueNo issue) {
    const double r = UniformFromSeed(-(i + issue));
    // r has 32 significant bits, so r * 12345 + 1 is exact and a half is a true half.
    const std::int64_t rounded = RoundHalfEven(r * 12345.0 + 1.0);
    return static_cast<std::int32_t>(rounded % kHighestNumber) + 1;
}

std::int32_t CaiPiao::TemperatureN(std::int32_t loadedDraws) const {
    if (loadedDraws < 1) return 0;
    const int rows = std::min(loadedDraws, kMostDrawsRemembered);
    std::int32_t temperature = 0;
    for (auto number : Measured())
        for (int row = 1; row <= rows; ++row)
            temperature += RowHolds(recentDraws_, row, number) ? 1 : 0;
    return temperature;
}

std::int32_t CaiPiao::ChongHaoGeSu() const {
    std::int32_t repeats = 0;
    for (auto number : Measured()) repeats += RowHolds(recentDraws_, kPreviousDraw, number) ? 1 : 0;
    return repeats;
}

std::int32_t CaiPiao::ac() const {
    return TicketAcValue(Measured());
}

std::int32_t CaiPiao::LinHaoGeSu() const {
    std::int32_t neighbours = 0;
    for (auto number : Measured())
        neighbours += RowHoldsNeighbourOf(recentDraws_, kPreviousDraw, number) ? 1 : 0;
    return neighbours;
}

std::int32_t CaiPiao::LianHaoGeSu() const {
    return TicketConsecutiveCount(Measured());
}

std::int32_t CaiPiao::JiShu() const {
    return TicketOddCount(Measured());
}

std::int32_t CaiPiao::KuaDu() const {
    return TicketSpan(Measured());
}

std::int32_t CaiPiao::HeZhi() const {
    return TicketSum(Measured());
}

}  // namespace quorvex
