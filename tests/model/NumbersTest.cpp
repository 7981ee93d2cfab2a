/*
 * Checks that TwoDigits puts a zero before numbers 1 to 9 and leaves 10 to 35 as they are.
 */
#include <gtest/gtest.h>

#include "model/Numbers.h"

namespace quorvex {
namespace {

TEST(TwoDigitsTest, WritesEveryNumberWithTwoDigits) {
    const struct {
        int number;
        const char* text;
    } cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {35, "35"}};
    for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.number), c.text);
}

}  // namespace
}  // namespace quorvex
