/*
 * Checks PrivateTempDirectory, which returns the temporary directory's quorvex-<uid> folder. It
 * creates the folder owner-only when it is missing and reuses an existing owner-only directory
 * with its contents. Anything else is refused with a runtime_error naming the path, and the thing
 * is left untouched. When the temporary directory is missing it returns an empty path. Each test
 * points the temporary directory at its own TempFolder through ScopedTempDirectory.
 */
#include "store/PrivateTempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "StoreTestFiles.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Read, write and search for the owner (0700), with no bits for group or others.
constexpr fs::perms kOwnerOnly = fs::perms::owner_all;

void MakeFolder(const fs::path& folder, fs::perms permissions) {
    // create_directory applies the umask, so the bits are set explicitly afterwards.
    fs::create_directory(folder);
    fs::permissions(folder, permissions);
}

class PrivateTempDirectoryTest : public ::testing::Test {
  protected:
    // The uid in the name keeps users who share one temporary directory from colliding.
    fs::path Private() const { return shared_ / ("quorvex-" + std::to_string(getuid())); }

    // Refused, and left exactly as it was: it may be another user's.
    void ExpectRefused() const {
        // symlink_status describes a link itself rather than its target, so a refused link must
        // still be a link afterwards.
        const fs::file_status before = fs::symlink_status(Private());
        try {
            PrivateTempDirectory();
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(Private().string()));
        }
        const fs::file_status after = fs::symlink_status(Private());
        EXPECT_EQ(after.type(), before.type());
        EXPECT_EQ(after.permissions(), before.permissions());
    }

    testing::TempFolder shared_;
    // Declared after shared_, so it is built after that folder exists and is undone before the
    // folder goes.
    testing::ScopedTempDirectory tempDirectory_{shared_.path()};
};

TEST_F(PrivateTempDirectoryTest, AMissingFolderIsCreatedForTheOwnerOnly) {
    EXPECT_EQ(PrivateTempDirectory(), Private());
    EXPECT_EQ(fs::symlink_status(Private()).type(), fs::file_type::directory);
    // An exact match: the folder gets owner bits only, whatever the umask would allow.
    EXPECT_EQ(fs::status(Private()).permissions(), kOwnerOnly);
}

TEST_F(PrivateTempDirectoryTest, OurOwnFolderIsUsedAgainWithWhatItHolds) {
    MakeFolder(Private(), kOwnerOnly);
    testing::WriteBytes(Private() / "kept", "kept");

    EXPECT_EQ(PrivateTempDirectory(), Private());

    EXPECT_EQ(testing::ReadBytes(Private() / "kept"), "kept");
}

TEST_F(PrivateTempDirectoryTest, AnythingButAFolderOfOurOwnIsRefused) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& elsewhere)> place;
    };
    // A link is refused even when its target is a folder we own. A single group bit is enough to
    // refuse a folder.
    const Case cases[] = {
        {"link to a folder of our own",
         [](const fs::path& folder, const fs::path& elsewhere) {
             MakeFolder(elsewhere, kOwnerOnly);
             fs::create_directory_symlink(elsewhere, folder);
         }},
        {"folder open to everyone",
         [](const fs::path& folder, const fs::path&) { MakeFolder(folder, fs::perms::all); }},
        {"folder the group may read",
         [](const fs::path& folder, const fs::path&) {
             MakeFolder(folder, kOwnerOnly | fs::perms::group_read | fs::perms::group_exec);
         }},
        {"file",
         [](const fs::path& folder, const fs::path&) { testing::WriteBytes(folder, "planted"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::TempFolder elsewhere;
        // Only the link case uses elsewhere; the target lives outside shared_.
        c.place(Private(), elsewhere / "target");

        ExpectRefused();

        // remove_all deletes a link without following it, so the next case starts with nothing at
        // Private().
        fs::remove_all(Private());
    }
}

TEST_F(PrivateTempDirectoryTest, AFolderOfAnotherUserIsRefused) {
    if (getuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    MakeFolder(Private(), kOwnerOnly);
    // Hands the folder to uid and gid 65534 while its mode stays 0700.
    ASSERT_EQ(chown(Private().c_str(), 65534, 65534), 0);

    ExpectRefused();
}

TEST_F(PrivateTempDirectoryTest, WithoutASystemTemporaryDirectoryTheCurrentFolderIsUsed) {
    // Points the temporary directory at a path that does not exist.
    const testing::ScopedTempDirectory missing(shared_ / "no such folder");
    EXPECT_EQ(PrivateTempDirectory(), fs::path());
    // The missing directory must not be created as a side effect.
    EXPECT_FALSE(fs::exists(shared_ / "no such folder"));
}

}  // namespace
}  // namespace quorvex
