/*
 * Tests for ExportFolders, which keeps a list of export folders in a text file inside a temporary
 * folder. Each remembered folder goes to the front of the list once, and the list is cut to
 * ExportFolders::kRemembered entries. Reading the list back keeps only absolute paths. A write
 * that fails leaves the old list in place. ClearLeftovers removes leftover files of killed
 * exports, but only from folders on the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/ExportFolders.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

class ExportFoldersTest : public ::testing::Test {
  protected:
    TempFolder temp_;
    // The list lives in export-folders.txt inside temp_, and gtest builds a new fixture for each
    // test.
    ExportFolders folders_{temp_ / "export-folders.txt"};
};

TEST_F(ExportFoldersTest, TheNewestFolderComesFirstOnceAndTheListStaysShort) {
    EXPECT_EQ(folders_.Newest(), std::nullopt);
    for (int i = 0; i < 12; ++i) folders_.Remember(temp_ / ("f" + std::to_string(i)));
    // Remembering f5 again moves it to the front, and the spelling "f5/./" must count as the same
    // folder, so f5 appears only once.
    folders_.Remember(temp_ / "f5");
    folders_.Remember(temp_ / "f5" / "." / "");

    const std::vector<fs::path> list = folders_.Folders();
    // Trace: after f0..f11 and f5 again, the order is f5, f11, f10, f9, f8, f7, f6, f4, f3, f2,
    // f1, f0; ending at f2 means the list keeps its first ten.
    ASSERT_EQ(list.size(), ExportFolders::kRemembered);
    EXPECT_EQ(list[0], temp_ / "f5");
    EXPECT_EQ(list[1], temp_ / "f11");
    EXPECT_EQ(list.back(), temp_ / "f2");
    EXPECT_EQ(folders_.Newest(), temp_ / "f5");
    // The new list is written under the .partial name first, and that file must not be left
    // behind.
    EXPECT_FALSE(fs::exists(temp_ / "export-folders.txt.partial"));
}

TEST_F(ExportFoldersTest, AHandEditedListYieldsOnlyItsAbsoluteFolders) {
    // Blank, relative and "../" lines are dropped, CRLF and LF endings are both read, and the
    // second copy of folder a collapses into the first.
    testing::WriteBytes(temp_ / "export-folders.txt", "relative/folder\r\n\r\n" +
                                                          (temp_ / "a").string() + "\r\n../up\n" +
                                                          (temp_ / "a").string() + "\n");
    EXPECT_EQ(folders_.Folders(), std::vector<fs::path>{temp_ / "a"});
}

TEST_F(ExportFoldersTest, AListThatCannotBeWrittenStaysAsItWas) {
    folders_.Remember(temp_ / "kept");
    // The new list's file cannot be made, as on a full disk.
    fs::create_directory(temp_ / "export-folders.txt.partial");
    folders_.Remember(temp_ / "other");
    EXPECT_EQ(folders_.Folders(), std::vector<fs::path>{temp_ / "kept"});
}

TEST_F(ExportFoldersTest, LeftoversOfKilledExportsGoFromEveryRememberedFolder) {
    const fs::path first = temp_ / "first", second = temp_ / "second", other = temp_ / "other";
    for (const fs::path& folder : {first, second, other}) {
        fs::create_directory(folder);
        testing::WriteBytes(folder / ".a.xlsx.Ab12Cd", "");
        testing::WriteBytes(folder / "a.xlsx", "kept");
    }
    folders_.Remember(first);
    folders_.Remember(second);
    // This folder is never created.
    folders_.Remember(temp_ / "gone");  // a folder removed since is no failure

    folders_.ClearLeftovers();

    for (const fs::path& folder : {first, second}) {
        EXPECT_FALSE(fs::exists(folder / ".a.xlsx.Ab12Cd")) << folder;
        EXPECT_EQ(testing::ReadBytes(folder / "a.xlsx"), "kept");
    }
    // "other" was never remembered, so its leftover must survive.
    EXPECT_TRUE(fs::exists(other / ".a.xlsx.Ab12Cd"));
}

}  // namespace
}  // namespace quorvex
