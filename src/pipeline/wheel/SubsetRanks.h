#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Numbers.h"

namespace quorvex {

// The numbering of the k-number subsets of 1..n (k up to 7, n up to 35) that the wheel and
// its report keep their bit-sets over: ascending numbers x0 < x1 < ... get the rank
// C(x0 - 1, 1) + C(x1 - 1, 2) + ..., which runs over 0 .. C(n, k) - 1 without a gap.

namespace detail {
struct Binomials {
    std::uint32_t c[kHighestNumber + 1][kTicketSize + 1];
};
constexpr Binomials MakeBinomials() {
    Binomials b{};
    for (int n = 0; n <= kHighestNumber; ++n) {
        b.c[n][0] = 1;
        for (int k = 1; k <= kTicketSize && k <= n; ++k)
            b.c[n][k] = b.c[n - 1][k - 1] + (k <= n - 1 ? b.c[n - 1][k] : 0);
    }
    return b;
}
inline constexpr Binomials kBinomials = MakeBinomials();
}  // namespace detail

// C(n, k) for n in 0..35 and k in 0..7; 0 when k > n.
constexpr std::uint32_t Choose(int n, int k) {
    return detail::kBinomials.c[n][k];
}

// The rank of k ascending numbers.
inline std::uint32_t SubsetRank(const std::uint8_t* numbers, int k) {
    std::uint32_t rank = 0;
    for (int i = 0; i < k; ++i) rank += Choose(numbers[i] - 1, i + 1);
    return rank;
}

// The seven ascending numbers of ticket rank r among the tickets of 1..n.
CompactTicket TicketOfRank(std::uint32_t rank, int n);

// The positions 0..6 of every N-number subset of a ticket, N in 1..7.
const std::vector<std::array<std::uint8_t, kTicketSize>>& SubsetPositions(int N);

// The numbers of a ticket as bits 1..35.
inline std::uint64_t NumberMask(const CompactTicket& ticket) {
    std::uint64_t mask = 0;
    for (std::uint8_t number : ticket) mask |= std::uint64_t{1} << number;
    return mask;
}

// Seven ascending numbers 1..35.
bool IsProperTicket(const CompactTicket& ticket);

// A set of ranks, one bit each.
class RankBits {
  public:
    explicit RankBits(std::uint32_t size) : words_((size + 63) / 64, 0) {}
    bool Test(std::uint32_t rank) const { return words_[rank / 64] >> (rank % 64) & 1; }
    void Set(std::uint32_t rank) { words_[rank / 64] |= std::uint64_t{1} << (rank % 64); }
    void Clear(std::uint32_t rank) { words_[rank / 64] &= ~(std::uint64_t{1} << (rank % 64)); }

  private:
    std::vector<std::uint64_t> words_;
};

// The N-number subsets of 1..35 that a set of tickets holds. A ticket shares at least N
// numbers with one of the set exactly when one of its own N-number subsets is marked, so
// whether any of millions of tickets is covered takes C(7, N) look-ups, not a scan.
class CoveredSubsets {
  public:
    explicit CoveredSubsets(int N);

    void Mark(const CompactTicket& ticket);
    // Whether the ticket shares at least N numbers with a marked ticket.
    bool Covers(const CompactTicket& ticket) const;

  private:
    int N_;
    const std::vector<std::array<std::uint8_t, kTicketSize>>& positions_;
    RankBits bits_;
};

// Every ticket of 1..35 in ascending (generation) order, with its number mask, for as long
// as visit answers true.
template <typename Visit>
void ForEachTicket(Visit&& visit) {
    CompactTicket t{1, 2, 3, 4, 5, 6, 7};
    for (;;) {
        if (!visit(t, NumberMask(t))) return;
        int i = kTicketSize - 1;
        while (i >= 0 && t[i] == kHighestNumber - (kTicketSize - 1 - i)) --i;
        if (i < 0) return;
        ++t[i];
        for (int j = i + 1; j < kTicketSize; ++j) t[j] = static_cast<std::uint8_t>(t[j - 1] + 1);
    }
}

// The numbers chosen so far in a walk over every draw in ascending order, with the ranks of all
// their subsets by size (up to C(6, 3) = 20 of a size; the empty subset has rank 0). A number
// added brings only the subsets that hold it, each one addition away from a subset before it.
struct ChosenSubsets {
    std::array<std::array<std::uint32_t, 20>, kTicketSize> ranks{};
    std::array<int, kTicketSize> count{};
    std::uint64_t mask = 0;

    ChosenSubsets() { count[0] = 1; }

    // Becomes `before`, whose size numbers are all below x, with x added.
    void Extend(const ChosenSubsets& before, int x, int size) {
        mask = before.mask | std::uint64_t{1} << x;
        count = before.count;
        ranks = before.ranks;
        for (int s = 0; s < size; ++s)
            for (int i = 0; i < before.count[s]; ++i)
                ranks[s + 1][count[s + 1]++] = before.ranks[s][i] + Choose(x - 1, s + 1);
    }
};

}  // namespace quorvex
