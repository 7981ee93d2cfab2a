/*
 * Reads and rewrites the membership of one custom zone in the in-memory zones, going by the custom
 * letter of each number.
 */
#include "filters/CustomZoneMembers.h"

#include "filters/CustomZoneCounts.h"

namespace quorvex {

std::vector<int> CustomZoneMembers(const NumberZones& zones, int zone) {
    std::vector<int> members;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        if (CustomZoneOf(zones, n) == zone - 1) members.push_back(n);
    return members;
}

void AssignCustomZone(NumberZones& zones, int zone, const std::vector<int>& numbers) {
    // Old members are cleared first, so members missing from numbers leave the zone; zone is 1..3,
    // so the letters are indexed by zone - 1.
    for (int n : CustomZoneMembers(zones, zone)) zones(n, NumberZones::kCustomZone) = kNoCustomZone;
    for (int n : numbers) zones(n, NumberZones::kCustomZone) = kCustomZoneLetters[zone - 1];
}

}  // namespace quorvex
