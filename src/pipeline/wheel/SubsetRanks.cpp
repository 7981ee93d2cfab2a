/*
 * Ranks subsets and tickets for the wheel code. It computes, once for each size, where every
 * N-number subset sits within a seven-number ticket, and it turns a ticket rank back into its
 * numbers. It also checks that a ticket is seven ascending numbers in range. CoveredSubsets marks
 * and looks up subset ranks through those same positions, so a ticket read by Covers must be in
 * the same ascending order as the tickets given to Mark.
 */
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

namespace {

// Each 7-bit mask with N bits set gives one subset, and its set bits, lowest first, become the
// positions, so the list has C(7, N) entries in mask order; for example, N = 2 yields 21.
std::vector<std::array<std::uint8_t, kTicketSize>> PositionsOf(int N) {
    std::vector<std::array<std::uint8_t, kTicketSize>> subsets;
    for (unsigned mask = 0; mask < (1u << kTicketSize); ++mask) {
        if (__builtin_popcount(mask) != N) continue;
        std::array<std::uint8_t, kTicketSize> positions{};
        int k = 0;
        for (int p = 0; p < kTicketSize; ++p)
            if (mask & (1u << p)) positions[k++] = static_cast<std::uint8_t>(p);
        subsets.push_back(positions);
    }
    return subsets;
}

}  // namespace

// Undoes the ranking from the top position down: for position i it lowers x until C(x - 1, i + 1)
// no longer exceeds the rank left, takes x and subtracts that term; rank 0 with n = 35 gives 1..7.
CompactTicket TicketOfRank(std::uint32_t rank, int n) {
    CompactTicket ticket{};
    int x = n;
    for (int i = kTicketSize - 1; i >= 0; --i) {
        while (Choose(x - 1, i + 1) > rank) --x;
        ticket[i] = static_cast<std::uint8_t>(x);
        rank -= Choose(x - 1, i + 1);
        --x;
    }
    return ticket;
}

// The lists for sizes 0..7 are built together on first use and kept for the rest of the run.
const std::vector<std::array<std::uint8_t, kTicketSize>>& SubsetPositions(int N) {
    static const std::array<std::vector<std::array<std::uint8_t, kTicketSize>>, kTicketSize + 1>
        all = [] {
            std::array<std::vector<std::array<std::uint8_t, kTicketSize>>, kTicketSize + 1> each;
            for (int k = 0; k <= kTicketSize; ++k) each[k] = PositionsOf(k);
            return each;
        }();
    return all[N];
}

// Ascending order already makes the seven numbers distinct, so checking only the first against the
// lowest and the last against the highest covers the range of all of them.
bool IsProperTicket(const CompactTicket& ticket) {
    if (ticket[0] < kLowestNumber || ticket[kTicketSize - 1] > kHighestNumber) return false;
    for (int i = 1; i < kTicketSize; ++i)
        if (ticket[i] <= ticket[i - 1]) return false;
    return true;
}

CoveredSubsets::CoveredSubsets(int N)
    : N_(N), positions_(SubsetPositions(N)), bits_(Choose(kHighestNumber, N)) {}

// Sets the rank of every N-number subset of the ticket, so that later tickets sharing those N
// numbers are found covered.
void CoveredSubsets::Mark(const CompactTicket& ticket) {
    std::array<std::uint8_t, kTicketSize> subset{};
    for (const auto& positions : positions_) {
        for (int i = 0; i < N_; ++i) subset[i] = ticket[positions[i]];
        bits_.Set(SubsetRank(subset.data(), N_));
    }
}

// Stops at the first marked subset, so a ticket costs at most C(7, N) look-ups.
bool CoveredSubsets::Covers(const CompactTicket& ticket) const {
    std::array<std::uint8_t, kTicketSize> subset{};
    for (const auto& positions : positions_) {
        for (int i = 0; i < N_; ++i) subset[i] = ticket[positions[i]];
        if (bits_.Test(SubsetRank(subset.data(), N_))) return true;
    }
    return false;
}

}  // namespace quorvex
