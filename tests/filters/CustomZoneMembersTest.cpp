/*
 * Checks that AssignCustomZone gives a zone, named by its index, exactly the listed numbers. It
 * takes each number from any other zone and sends the zone's former members to kNoCustomZone.
 * CustomZoneMembers and CountCustomZoneMembers read the result back, and zone 1 shows as the
 * letter A.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filters/CustomZoneCounts.h"
#include "filters/CustomZoneMembers.h"

namespace quorvex {
namespace {

TEST(CustomZoneMembersTest, AZoneTakesExactlyTheNumbersGivenWhicheverZoneTheyWereIn) {
    NumberZones zones;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        zones(n, NumberZones::kCustomZone) = kNoCustomZone;
    AssignCustomZone(zones, 2, {5, 6, 7});
    // Number 7 moves from zone 2 to zone 1, which leaves zone 2 with only 5 and 6.
    AssignCustomZone(zones, 1, {1, 7});

    EXPECT_EQ(CustomZoneMembers(zones, 1), (std::vector<int>{1, 7}));
    EXPECT_EQ(CustomZoneMembers(zones, 2), (std::vector<int>{5, 6}));
    EXPECT_EQ(zones(7, NumberZones::kCustomZone), "A");

    // Giving a zone new members lets its old ones go to no zone.
    AssignCustomZone(zones, 2, {9});
    EXPECT_EQ(CustomZoneMembers(zones, 2), std::vector<int>{9});
    EXPECT_EQ(zones(5, NumberZones::kCustomZone), kNoCustomZone);
    // Zone 1 still holds 1 and 7; reassigning zone 2 did not touch it.
    EXPECT_EQ(CountCustomZoneMembers(zones).Members(1), 2);
    // An empty list empties the zone.
    AssignCustomZone(zones, 1, {});
    EXPECT_TRUE(CustomZoneMembers(zones, 1).empty());
}

}  // namespace
}  // namespace quorvex
