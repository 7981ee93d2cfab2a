#include "filters/CustomZoneCounts.h"

namespace quorvex {

CustomZoneCounts CountCustomZoneMembers(const NumberZones& zones) {
    CustomZoneCounts counts;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        for (int z = 0; z < kCustomZoneCount; ++z) {
            if (zones(n, NumberZones::kCustomZone) == kCustomZoneLetters[z]) ++counts.members[z];
        }
    }
    return counts;
}

}  // namespace quorvex
