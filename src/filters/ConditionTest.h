#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <bitset>
#include <cstdint>

#include "model/Features.h"
#include "model/HistoryWindow.h"
#include "model/NumberZones.h"
#include "model/Numbers.h"

namespace quorvex {

// How a condition's filter pass obtains a ticket's feature value: from the seven numbers
// alone (1..4, 8), against the draws before the issue (5..7), or by the zone letters stored
// in 号码特性 (9..15).
enum class ConditionKind { Plain, History, Zone };
ConditionKind KindOf(int n);

// Whether a ticket passes condition n: the filter pass's decision for one ticket, which the
// passes over an issue's tickets and the back-test over the stored draws both make here.
// It holds the condition's stored setting (and its zone letters) as read when it was built,
// so a pass reads them once however many tickets it measures.
class ConditionTest {
  public:
    // Every value a condition can be set for: 参数 is n × 1000 + value.
    static constexpr int kValuesPerCondition = 1000;

    // Reads the allowed values of condition n (1..15) from 参数表 and, for a zone condition,
    // the letters from 号码特性. Database errors are thrown.
    ConditionTest(SQLite::Database& db, int n);

    int Condition() const { return n_; }
    ConditionKind Kind() const { return kind_; }

    // A history condition measures against rows 1..loadedDraws (1..10) of the window, filled
    // for the issue the tickets are for; it has to be told before its first ticket and again
    // whenever the issue changes. Other conditions ignore it.
    void UseHistory(const HistoryWindow& recentDraws, int loadedDraws);
    // A zone condition measures by these letters instead of the stored ones (the zones as the
    // page shows them before they are saved). Other conditions ignore it.
    void UseZones(const NumberZones& zones);
    // What number x adds to the value of a history or zone condition (0 for a plain one).
    std::int32_t Weight(int x) const { return x >= 0 && x < kNumberValues ? weights_[x] : 0; }

    // The feature value of the ticket, with the numbers ascending as a ticket keeps them.
    std::int32_t Value(const CompactTicket& ticket) const {
        if (kind_ != ConditionKind::Plain) {
            std::int32_t v = 0;
            for (std::uint8_t number : ticket) v += weights_[number];
            return v;
        }
        TicketNumbers x{};
        for (int i = 0; i < kTicketSize; ++i) x[i] = ticket[i];
        switch (n_) {
            case 1:
                return TicketSum(x);
            case 2:
                return TicketSpan(x);
            case 3:
                return TicketOddCount(x);
            case 4:
                return TicketAcValue(x);
            default:
                return TicketConsecutiveCount(x);
        }
    }
    // A value without a row in 参数表 is refused like one stored as not allowed.
    bool Allows(std::int32_t v) const { return v >= 0 && v < kValuesPerCondition && allowed_[v]; }
    bool Passes(const CompactTicket& ticket) const { return Allows(Value(ticket)); }

  private:
    // Every value a loaded number can hold.
    static constexpr int kNumberValues = 256;

    int n_;
    ConditionKind kind_;
    std::bitset<kValuesPerCondition> allowed_;
    // The history and zone features are sums over the seven numbers of a per-number weight:
    // whether the number lies next to / equals a number of the previous draw, in how many of
    // the loaded draws it appears, whether it carries the zone letter.
    std::array<std::int32_t, kNumberValues> weights_{};
};

}  // namespace quorvex
