/*
 * Checks that BuildDbConnectionString and OpenMainConnection open the database file whatever the
 * data folder is called, and that the resulting connection both reads and writes.
 * CloseDataConnections must reset the pointer. A missing file must throw without being created,
 * and a file that is not a database must also throw.
 */
#include "store/Connections.h"

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include "StoreTestFiles.h"
#include "store/DeliveredSchema.h"
#include "store/LatestIssue.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

class ConnectionsTest : public ::testing::Test {
  protected:
    // Each folder name holds characters that end or escape the path part of an SQLite URI.
    DataPaths PathsIn(const char* folderName) {
        DataPaths paths = DataPaths::In(root_ / folderName, Settings{});
        fs::create_directories(paths.folder);
        return paths;
    }

    testing::TempFolder root_;
};

TEST_F(ConnectionsTest, OpensTheDatabaseWhateverTheFolderIsCalled) {
    // The names include ?, #, &, =, a literal percent escape that must stay undecoded, a leading
    // "file:" and non-ASCII text with a space.
    for (const char* folderName :
         {"a?b", "a#b", "a%3Fb", "数据 文件夹", "file:x?mode=ro#%", "x&y=z"}) {
        SCOPED_TRACE(folderName);
        const DataPaths paths = PathsIn(folderName);
        CreateDeliveredDatabase(paths.database);
        {
            SQLite::Database db(paths.database, SQLite::OPEN_READWRITE);
            db.exec("INSERT INTO 历史记录 (总期数) VALUES (2024001)");
        }

        DataConnections connections;
        connections.main = OpenMainConnection(BuildDbConnectionString(paths));
        // Reading back the row written directly to paths.database proves the connection opened
        // that same file.
        EXPECT_EQ(LatestIssue(*connections.main), 2024001);
        connections.main->exec("INSERT INTO 历史记录 (总期数) VALUES (2024002)");  // read-write

        CloseDataConnections(connections);
        EXPECT_EQ(connections.main, nullptr);
    }
}

TEST_F(ConnectionsTest, AMissingOrDamagedFileFailsToOpen) {
    const DataPaths missing = PathsIn("missing");
    EXPECT_THROW(OpenMainConnection(BuildDbConnectionString(missing)), SQLite::Exception);
    // The open must not create the file it failed to find.
    EXPECT_FALSE(fs::exists(missing.database));

    const DataPaths damaged = PathsIn("damaged");
    // 4096 '?' bytes are not an SQLite database, so the open must fail instead of handing back a
    // connection.
    testing::WriteBytes(damaged.database, std::string(4096, '?'));
    EXPECT_THROW(OpenMainConnection(BuildDbConnectionString(damaged)), SQLite::Exception);
}

}  // namespace
}  // namespace quorvex
