/*
 * Tests the disk-space message and the size texts it is built from. SpaceShortage returns an empty
 * string when the space suffices, and otherwise a text naming the folder and both sizes.
 * SpaceLeftText rounds down and SpaceNeededText rounds up.
 */
#include "store/DiskFull.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "support/TempFolder.h"

namespace quorvex {
namespace {

TEST(SpaceShortageTest, NamesTheFolderAndBothFiguresOnlyWhenTheSpaceIsShort) {
    testing::TempFolder folder;
    // Needing zero bytes gives the empty string.
    EXPECT_EQ(SpaceShortage(folder.path(), 0), "");
    // An exbibyte: more than any disk here holds.
    const std::string shortage = SpaceShortage(folder.path(), std::int64_t{1} << 60);
    EXPECT_EQ(shortage.rfind("文件夹(" + folder.path().string() + ")所在的磁盘空间不足：剩余 ", 0),
              0u)
        << shortage;
    EXPECT_NE(shortage.find("B,本次操作约需 "), std::string::npos) << shortage;
}

// 12 KB free once read "剩余 1 MB,本次操作约需 1 MB".
TEST(SpaceTextTest, ShowsTheDifferenceInTheUnitThatShowsIt) {
    // For 1024 * 1024 - 1 bytes, the needed text rounds up to 1024 KB rather than switching to 1
    // MB, and 12 KB + 1 byte reads 12 KB left but 13 KB needed.
    const std::tuple<std::int64_t, const char*, const char*> sizes[] = {
        {0, "0 KB", "0 KB"},
        {12 * 1024, "12 KB", "12 KB"},
        {12 * 1024 + 1, "12 KB", "13 KB"},
        {1024 * 1024 - 1, "1023 KB", "1024 KB"},
        {1024 * 1024, "1 MB", "1 MB"},
        {5 * 1024 * 1024 + 1, "5 MB", "6 MB"},
    };
    for (const auto& [bytes, left, needed] : sizes) {
        EXPECT_EQ(SpaceLeftText(bytes), left) << bytes;
        EXPECT_EQ(SpaceNeededText(bytes), needed) << bytes;
    }
}

}  // namespace
}  // namespace quorvex
