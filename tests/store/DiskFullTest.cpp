#include "store/DiskFull.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/TempFolder.h"

namespace quorvex {
namespace {

TEST(SpaceShortageTest, NamesTheFolderAndBothFiguresOnlyWhenTheSpaceIsShort) {
    testing::TempFolder folder;
    EXPECT_EQ(SpaceShortage(folder.path(), 0), "");
    // An exbibyte: more than any disk here holds.
    const std::string shortage = SpaceShortage(folder.path(), std::int64_t{1} << 60);
    EXPECT_EQ(shortage.rfind("文件夹(" + folder.path().string() + ")所在的磁盘空间不足：剩余 ", 0),
              0u)
        << shortage;
    EXPECT_NE(shortage.find(" MB,本次操作约需 "), std::string::npos) << shortage;
}

}  // namespace
}  // namespace quorvex
