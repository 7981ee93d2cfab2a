#pragma once

#include <vector>

#include "model/NumberZones.h"

namespace quorvex {

// The numbers of custom zone 1..3 (I, II, III), ascending.
std::vector<int> CustomZoneMembers(const NumberZones& zones, int zone);

// Makes custom zone 1..3 hold exactly the numbers (1..35): each of them joins it, leaving the
// zone it was in, and every other member leaves it for no zone. Nothing is stored here.
void AssignCustomZone(NumberZones& zones, int zone, const std::vector<int>& numbers);

}  // namespace quorvex
