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

CustomZoneCounts CountCustomZoneMembers(const NumberZones& zones);

}  // namespace quorvex
