#pragma once

#include <array>

#include "model/NumberZones.h"

namespace quorvex {

inline constexpr int kCustomZoneCount = 3;
// The custom letters of zones I, II and III; any other letter is no custom zone.
inline constexpr std::array<const char*, kCustomZoneCount> kCustomZoneLetters{"A", "B", "C"};
inline constexpr const char* kNoCustomZone = "N";

// Members of custom zones I, II and III.
struct CustomZoneCounts {
    std::array<int, kCustomZoneCount> members{};
    // zone 1..3
    int Members(int zone) const { return members[zone - 1]; }
};

// The custom zone 0..2 of number n (1..35), kNoCustomZoneIndex when it lies in none.
inline constexpr int kNoCustomZoneIndex = -1;
int CustomZoneOf(const NumberZones& zones, int n);

CustomZoneCounts CountCustomZoneMembers(const NumberZones& zones);

}  // namespace quorvex
