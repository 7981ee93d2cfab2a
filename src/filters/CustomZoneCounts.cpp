/*
 * Maps each number to the custom zone whose letter it carries, and tallies how many of the numbers
 * 1..35 each zone holds.
 */
#include "filters/CustomZoneCounts.h"

namespace quorvex {

int CustomZoneOf(const NumberZones& zones, int n) {
    for (int z = 0; z < kCustomZoneCount; ++z)
        if (zones(n, NumberZones::kCustomZone) == kCustomZoneLetters[z]) return z;
    // Any other letter, kNoCustomZone included, ends here and counts for no zone.
    return kNoCustomZoneIndex;
}

CustomZoneCounts CountCustomZoneMembers(const NumberZones& zones) {
    CustomZoneCounts counts;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const int zone = CustomZoneOf(zones, n);
        if (zone != kNoCustomZoneIndex) ++counts.members[zone];
    }
    return counts;
}

}  // namespace quorvex
