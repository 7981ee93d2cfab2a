#pragma once

#include <array>

#include "filters/ConditionCatalogue.h"
#include "filters/CustomZoneCounts.h"

namespace quorvex {

// The four wheel options of the condition editor, in their order on the page.
enum class WheelOption { Bao7 = 0, Bao6 = 1, Bao5 = 2, Bao4 = 3 };

inline constexpr std::array<const char*, 4> kWheelOptionCaptions{"保七型", "保六型", "保五型",
                                                                 "保四型"};

// The guarantee N of an option: 7 means no reduction.
constexpr int WheelGuarantee(WheelOption option) {
    return 7 - static_cast<int>(option);
}

// What the condition page decides for a filter run and the pipeline reads: which conditions
// run their pass and which wheel follows. Held in memory; the condition page keeps it for the
// next run (ConditionScheme).
struct FilterSettings {
    std::array<bool, kConditionCount> ticked = [] {
        std::array<bool, kConditionCount> all{};
        all.fill(true);
        return all;
    }();
    WheelOption wheel = WheelOption::Bao6;

    // n in 1..15.
    bool Ticked(int n) const { return ticked[n - 1]; }
    void SetTicked(int n, bool on) { ticked[n - 1] = on; }
};

// As the condition list keeps them whenever the zones change: a custom zone's condition is
// ticked exactly while the zone has members, so an empty zone never rejects a ticket.
inline void FollowCustomZones(FilterSettings& settings, const CustomZoneCounts& counts) {
    // Conditions 13, 14 and 15 count zones I, II and III.
    constexpr int firstCustomZoneCondition = 13;
    for (int zone = 1; zone <= kCustomZoneCount; ++zone)
        settings.SetTicked(firstCustomZoneCondition + zone - 1, counts.Members(zone) > 0);
}

// The ticks an earlier run kept, over settings that follow the zones: a custom zone without
// members keeps its condition unticked, as the page keeps that tick box disabled.
inline void TakeKeptTicks(FilterSettings& settings, const std::array<bool, kConditionCount>& kept,
                          const CustomZoneCounts& counts) {
    constexpr int firstCustomZoneCondition = 13;
    for (int n = 1; n <= kConditionCount; ++n) {
        const int zone = n - firstCustomZoneCondition + 1;
        if (zone < 1 || counts.Members(zone) > 0) settings.SetTicked(n, kept[n - 1]);
    }
}

}  // namespace quorvex
