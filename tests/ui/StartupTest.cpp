/*
 * Starts the whole program against a temporary data folder through StartQuorvex, with recorded
 * dialogs and shell requests, and checks what a start, a session and a close do to that folder.
 * The cases cover a first start, page switching and layout, and the single-instance lock. They
 * also cover damaged or lost databases with their backup, and the upkeep that checks the database
 * and refreshes the backup beside the window. Helpers take file snapshots, try the lock, count
 * history rows, and run a start as an unprivileged user in a child process. Each test builds its
 * own temporary folders, so no files pass from one test to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLockFile>
#include <QRadioButton>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "RecordingShell.h"
#include "pipeline/ExportFolders.h"
#include "store/DataPaths.h"
#include "store/DeliveredSchema.h"
#include "store/LongStep.h"
#include "store/Settings.h"
#include "store/UpkeepRecord.h"
#include "support/FakeDialogs.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "ui/PictureButton.h"
#include "ui/Startup.h"
#include "ui/WindowStep.h"
#include "ui/history/DrawEntryRow.h"
#include "ui/history/HistoryPage.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::ReadBytes;
using testing::RecordingShell;
using testing::TempFolder;

// Every file under the folder with its content, to show that nothing was written.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    // Only regular files are kept, so a folder appears only through the files inside it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path()] = ReadBytes(entry.path());
    }
    return files;
}

QString Text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

bool FolderIsFree(const fs::path& lockFile) {
    QLockFile lock(Text(lockFile));
    // A zero timeout tries once: this is true only when no live holder keeps the lock, and the
    // lock taken here is released when this object goes away.
    return lock.tryLock(0);
}

std::vector<int> VisiblePages(const frmMain& window) {
    std::vector<int> visible;
    for (int i = 0; i < kPageCount; ++i) {
        if (window.Page(i)->isVisible()) visible.push_back(i);
    }
    return visible;
}

int HistoryCount(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    // The database is opened read-only, so counting never changes the file being counted.
    return db.execAndGet("SELECT count(*) FROM 历史记录").getInt();
}

// Runs body in a child process that has given up root (when it had it), so permission bits
// stop its writes as they stop a player's, and returns what body returned.
std::string InChildAsPlainUser(const std::function<std::string()>& body) {
    // The child drops to this id for both group and user.
    constexpr uid_t kNobody = 65534;
    int ends[2];
    // The pipe carries the child's result string back to the parent.
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        std::string result = "could not give up root";
        // The group is changed before the user, because once the user is no longer root the group
        // can no longer be changed; a child that was not root runs body as it is.
        if (geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0)) result = body();
        const bool written =
            write(ends[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        // _exit leaves the child without running the test process's exit handlers, and the status
        // tells whether the whole result was written.
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    std::string result;
    char buffer[4096];
    // Reading until end of file collects the whole result, which ends when the child's end of the
    // pipe closes as it exits.
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    close(ends[0]);
    // Waiting reaps the child so that no zombie process is left.
    waitpid(child, nullptr, 0);
    return result;
}

// Lets another user reach folder: search permission (not listing) for others on the folders
// above it that lack it, taken back when this ends.
class ScopedReachable {
  public:
    explicit ScopedReachable(const fs::path& folder) {
        // The walk stops below the root, so the root folder's own bits are never changed.
        for (fs::path above = folder; above != above.root_path(); above = above.parent_path()) {
            if ((fs::status(above).permissions() & fs::perms::others_exec) == fs::perms::none) {
                fs::permissions(above, fs::perms::others_exec, fs::perm_options::add);
                // Only folders changed here are remembered, so the destructor takes back nothing a
                // folder already had.
                opened_.push_back(above);
            }
        }
    }
    ~ScopedReachable() {
        for (const fs::path& folder : opened_) {
            fs::permissions(folder, fs::perms::others_exec, fs::perm_options::remove);
        }
    }
    ScopedReachable(const ScopedReachable&) = delete;
    ScopedReachable& operator=(const ScopedReachable&) = delete;

  private:
    std::vector<fs::path> opened_;
};

// Until the upkeep that a start may leave beside its window has ended and been taken in.
bool UpkeepEnded(const frmMain& window) {
    return QTest::qWaitFor(
        [&] { return window.UpkeepLine() == nullptr || window.UpkeepLine()->isHidden(); }, 20000);
}

class StartupTest : public ::testing::Test {
  protected:
    std::unique_ptr<frmMain> Start() { return StartQuorvex(folder_, dialogs_, shell_); }

    TempFolder temp_;
    const fs::path folder_ = temp_ / "data";  // not there yet: a first start
    const Settings defaults_;
    FakeDialogs dialogs_;
    RecordingShell shell_;
};

TEST_F(StartupTest, FirstStartSetsUpTheFolderAndOpensOnTheHistoryPage) {
    const auto window = Start();
    ASSERT_NE(window, nullptr);

    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_TRUE(fs::exists(folder_ / kSettingsFileName));
    EXPECT_TRUE(fs::exists(folder_ / defaults_.dbFileName));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Quorvex V6.1" + defaults_.captionSuffix);
    EXPECT_EQ(VisiblePages(*window), std::vector{kHistoryPage});
    EXPECT_TRUE(window->PageOption(kHistoryPage)->isChecked());
    EXPECT_EQ(window->Zones()(35, NumberZones::kBaseZone), "D");
    EXPECT_EQ(window->Zones()(35, NumberZones::kCustomZone), "N");
    // The running window holds the instance lock, so a fresh try on it fails.
    EXPECT_FALSE(FolderIsFree(window->Paths().lockFile));
}

TEST_F(StartupTest, AStartClearsWhatKilledExportsLeftInTheFoldersExportedInto) {
    ASSERT_NE(Start(), nullptr);
    const fs::path exports = temp_ / "exports";
    fs::create_directories(exports);
    // A hidden partial file left by a killed export sits beside a finished export of the same
    // name.
    testing::WriteBytes(exports / ".投注号码_20261214.xlsx.q1W2e3", "");
    testing::WriteBytes(exports / "投注号码_20261214.xlsx", "kept");
    // Remembering the folder is what makes the next start look there.
    ExportFolders(DataPaths::In(folder_, defaults_).exportFolders).Remember(exports);

    const auto window = Start();
    ASSERT_NE(window, nullptr);

    EXPECT_FALSE(fs::exists(exports / ".投注号码_20261214.xlsx.q1W2e3"));
    EXPECT_EQ(testing::ReadBytes(exports / "投注号码_20261214.xlsx"), "kept");
}

TEST_F(StartupTest, StripOffersTheSevenPagesAndSwitchesBetweenThem) {
    const auto window = Start();
    ASSERT_NE(window, nullptr);

    const std::pair<QString, QString> captions[kPageCount] = {
        {"最新消息", "实时最新消息"}, {"历史数据", "各期开奖数据"}, {"数据图表", "图表分析"},
        {"过滤条件", "设置过滤条件"}, {"投注号码", "选取投注号码"}, {"其它工具", "实用工具"},
        {"关于。。", "关于。。。"}};
    for (int i = 0; i < kPageCount; ++i) {
        EXPECT_EQ(window->PageOption(i)->text(), captions[i].first);
        EXPECT_EQ(window->NavigationButton(i)->toolTip(), captions[i].second);
        // Each caption sits above its own button, and the buttons do not overlap.
        EXPECT_LT(window->PageOption(i)->geometry().bottom(),
                  window->NavigationButton(i)->geometry().top());
        EXPECT_LE(window->NavigationButton(i)->geometry().left(),
                  window->PageOption(i)->geometry().center().x());
        EXPECT_GE(window->NavigationButton(i)->geometry().right(),
                  window->PageOption(i)->geometry().center().x());
    }

    const std::function<QAbstractButton*(int)> ways[] = {
        [&](int page) { return window->NavigationButton(page); },
        [&](int page) { return window->PageOption(page); }};
    for (const auto& control : ways) {
        for (int page : {2, 3, 4, 5, 6, 1}) {
            QTest::mouseClick(control(page), Qt::LeftButton);
            EXPECT_EQ(VisiblePages(*window), std::vector{page});
            EXPECT_TRUE(window->PageOption(page)->isChecked());
        }
    }

    // The news option opens the news target and leaves the page that was on screen.
    QTest::mouseClick(window->PageOption(3), Qt::LeftButton);
    // Both controls of the news page are clicked, so two identical open requests are expected
    // while page 3 stays on screen.
    for (const auto& control : ways) QTest::mouseClick(control(kNewsPage), Qt::LeftButton);
    EXPECT_EQ(VisiblePages(*window), std::vector{3});
    EXPECT_TRUE(window->PageOption(kNewsPage)->isChecked());
    const RecordingShell::Request news{"open", QString::fromStdString(defaults_.newsTarget),
                                       QApplication::applicationDirPath()};
    EXPECT_EQ(shell_.requests, std::vector(2, news));
}

TEST_F(StartupTest, AboutPageShowsTheTitleAndItsLinkOpensTheHelpFile) {
    const auto window = Start();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->NavigationButton(kAboutPage), Qt::LeftButton);

    const auto* title = window->findChild<QLabel*>("LabelappVer");
    auto* help = window->findChild<QLabel*>("LabelHelp");
    ASSERT_TRUE(title && help);
    EXPECT_TRUE(title->isVisible() && help->isVisible());
    EXPECT_EQ(title->text(), "Quorvex V6.1");
    EXPECT_EQ(help->text(), ">>>>>>>>点这里查看使用帮助<<<<<<<<");

    const QWidget* panel = title->parentWidget();
    const QRect page = window->Page(kAboutPage)->rect();
    EXPECT_TRUE(page.contains(panel->geometry()));
    EXPECT_NEAR(panel->geometry().center().x(), page.center().x(), 1);
    // 7.5 points turned into pixels by the vertical DPI, less one pixel for rounding, is the least
    // top the panel may have.
    EXPECT_GE(panel->y(), 7.5 * window->logicalDpiY() / 72 - 1);

    QTest::mouseClick(help, Qt::LeftButton);
    // The help link opens the help file in the data folder, not the news target.
    const RecordingShell::Request open{"open", Text(folder_ / "trelmoHelp.html"),
                                       QApplication::applicationDirPath()};
    EXPECT_EQ(shell_.requests, std::vector{open});
}

TEST_F(StartupTest, ResizingLaysThePagesOutAgainUnlessMinimised) {
    const auto window = Start();
    ASSERT_NE(window, nullptr);
    const double pixelsPerPoint = window->logicalDpiX() / 72.0;
    const QWidget* mainArea = window->Page(kHistoryPage)->parentWidget();

    window->showNormal();
    for (const int width : {700, 1000}) {
        window->resize(width, 600);
        // The layout measures the window with its frame.
        const int outerWidth = window->frameGeometry().width();
        // 34 points are taken off the outer width in pixels; at 96 DPI a point is 4/3 pixel, so a
        // 1000-pixel window gives a main area of about 955.
        EXPECT_NEAR(mainArea->width(), outerWidth - 34 * pixelsPerPoint, 1) << width;
        EXPECT_NEAR(window->Page(kHistoryPage)->width(), 0.98 * mainArea->width(), 1) << width;
        // The last navigation button must end inside the main area at both widths.
        EXPECT_LE(window->NavigationButton(6)->geometry().right(), mainArea->width()) << width;
    }

    const QRect laidOut = window->Page(kHistoryPage)->geometry();
    window->setWindowState(Qt::WindowMinimized);
    window->resize(500, 400);
    EXPECT_EQ(window->Page(kHistoryPage)->geometry(), laidOut);
}

TEST_F(StartupTest, ClosingSavesTheZonesAndFreesTheFolder) {
    const auto window = Start();
    ASSERT_NE(window, nullptr);
    // Changing a zone in memory shows whether the close writes the zones back to the database.
    window->Zones()(5, NumberZones::kCustomZone) = "B";

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_TRUE(FolderIsFree(window->Paths().lockFile));
    SQLite::Database db(window->Paths().database);
    EXPECT_EQ(db.execAndGet("SELECT 所属自定义区间 FROM 号码特性 WHERE 号码 = 5").getString(), "B");
}

TEST_F(StartupTest, BusyPipelineRefusesTheClose) {
    const auto window = Start();
    ASSERT_NE(window, nullptr);

    window->SetPipelineBusy(true);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs_.Texts(),
              std::vector<std::string>{"号码运算正在进行中，退出之前请先停止正在进行的操作！"});
    // A refused close keeps the folder locked.
    EXPECT_FALSE(FolderIsFree(window->Paths().lockFile));

    window->SetPipelineBusy(false);
    EXPECT_TRUE(window->close());
}

TEST_F(StartupTest, SecondCopyIsRefusedWithoutTouchingTheDatabase) {
    const auto first = Start();
    ASSERT_NE(first, nullptr);
    // Waiting for the first window's upkeep keeps its own writes from changing the files during
    // the comparison that follows.
    ASSERT_TRUE(UpkeepEnded(*first));
    const std::string database = ReadBytes(first->Paths().database);
    const std::string backup = ReadBytes(first->Paths().backup);

    FakeDialogs secondDialogs;
    // The second start shares the folder and the shell recorder but has its own dialogs, so its
    // message is told apart from the first window's.
    EXPECT_EQ(StartQuorvex(folder_, secondDialogs, shell_), nullptr);

    ASSERT_EQ(secondDialogs.shown.size(), 1u);
    EXPECT_EQ(secondDialogs.shown[0].text, defaults_.singleInstanceMessage);
    EXPECT_EQ(ReadBytes(first->Paths().database), database);
    EXPECT_EQ(ReadBytes(first->Paths().backup), backup);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(StartupTest, UnusableDatabaseEndsStartupWithoutWritingAnything) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        std::vector<std::string> messages;
    };
    const Settings& defaults = defaults_;
    // The first case writes only a settings file, so neither database nor backup exists; the
    // second writes a file of the database's name that cannot be read as one, with no backup
    // beside it.
    const Case cases[] = {
        {"database and backup lost",
         [&](const fs::path& folder) { WriteSettings(defaults, folder / kSettingsFileName); },
         {defaults.missingDatabaseMessage, "文件已损坏无法加载,即将退出！"}},
        {"damaged database without a backup",
         [&](const fs::path& folder) {
             std::ofstream(folder / defaults.dbFileName, std::ios::binary)
                 << std::string(4096, '\x5a') << "not a database";
         },
         {"数据文件“quorvex.db”已损坏（不是可以读取的数据库文件）,也没有可用的备份文件。",
          "文件已损坏无法加载,即将退出！"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.prepare(folder.path());
        // The snapshot is taken after preparing, so comparing it afterwards shows the refused
        // start wrote and added nothing.
        const auto before = Snapshot(folder.path());
        FakeDialogs dialogs;

        EXPECT_EQ(StartQuorvex(folder.path(), dialogs, shell_), nullptr) << c.name;
        EXPECT_EQ(dialogs.Texts(), c.messages) << c.name;
        EXPECT_EQ(dialogs.shown.back().icon, MessageIcon::Error) << c.name;
        EXPECT_EQ(Snapshot(folder.path()), before) << c.name;
    }
}

TEST_F(StartupTest, ADamagedDatabaseIsOfferedTheBackupAndNeverOverwritesIt) {
    // One damage empties the file; the other drops the history table, leaving a readable database
    // without it.
    const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"zero bytes", [](const fs::path& db) { std::ofstream(db, std::ios::trunc); }},
        {"history dropped",
         [](const fs::path& db) {
             SQLite::Database(db, SQLite::OPEN_READWRITE).exec("DROP TABLE 历史记录");
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        TempFolder temp;
        const fs::path folder = temp / "data";
        const DataPaths paths = DataPaths::In(folder, defaults_);
        // A first start sets up the folder.
        EXPECT_NE(StartQuorvex(folder, dialogs_, shell_), nullptr);
        SQLite::Database(paths.database, SQLite::OPEN_READWRITE)
            .exec("INSERT INTO 历史记录 (总期数) VALUES (2024001), (2024002), (2024003)");
        EXPECT_NE(StartQuorvex(folder, dialogs_, shell_), nullptr);  // the backup takes them
        const std::string backup = ReadBytes(paths.backup);
        // Only the database is damaged; the backup keeps the three rows.
        damage(paths.database);

        FakeDialogs declining;
        // The single answer declines the offer of the backup.
        declining.answers = {false};
        EXPECT_EQ(StartQuorvex(folder, declining, shell_), nullptr);
        ASSERT_EQ(declining.shown.size(), 2u);
        EXPECT_TRUE(declining.shown[0].text.starts_with(
            "数据文件“quorvex.db”已损坏（缺少数据表“历史记录”）。是否用备份文件“quorvex."
            "bak”恢复？"))
            << declining.shown[0].text;
        EXPECT_EQ(declining.shown[1].text, "文件已损坏无法加载,即将退出！");
        EXPECT_EQ(ReadBytes(paths.backup), backup);

        FakeDialogs restoring;
        restoring.answers = {true};
        auto window = StartQuorvex(folder, restoring, shell_);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(restoring.shown.size(), 1u);
        // The history page offers the issue after the restored 2024003, which shows that the rows
        // came back.
        EXPECT_EQ(window->HistoryTab()->TextHistory()->Box(0)->text(), "2024004");
        // Destroying the window ends the session before the files are read.
        window.reset();
        EXPECT_EQ(ReadBytes(paths.backup), backup);
        EXPECT_EQ(HistoryCount(paths.database), 3);

        // A lost database comes back from the same sound backup.
        fs::remove(paths.database);
        // With the database deleted, the start restores it from the backup without asking
        // anything, since dialogs_ must stay empty.
        EXPECT_NE(StartQuorvex(folder, dialogs_, shell_), nullptr);
        EXPECT_EQ(HistoryCount(paths.database), 3);
    }
    EXPECT_TRUE(dialogs_.shown.empty());
}

// Bit rot damages a page and leaves the file's times and header alone, so the record of the
// last upkeep still vouches for it.
TEST_F(StartupTest, ADamagedPageTheUpkeepRecordStillVouchesForIsOfferedTheBackup) {
    const DataPaths paths = DataPaths::In(folder_, defaults_);
    EXPECT_NE(Start(), nullptr);
    SQLite::Database(paths.database, SQLite::OPEN_READWRITE)
        .exec("INSERT INTO 历史记录 (总期数) VALUES (2024001), (2024002), (2024003)");
    EXPECT_NE(Start(), nullptr);  // the backup takes them
    const std::string backup = ReadBytes(paths.backup);
    std::int64_t offset = 0;
    {
        SQLite::Database db(paths.database, SQLite::OPEN_READONLY);
        // SQLite numbers pages from 1, so the table's root page starts (rootpage − 1) × page_size
        // bytes into the file.
        offset = (db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = '历史记录'")
                      .getInt64() -
                  1) *
                 db.execAndGet("PRAGMA page_size").getInt64();
    }
    {
        // The read-only connection has closed by now, so the raw write does not meet an open
        // connection.
        std::fstream file(paths.database, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(offset);
        file << std::string(512, '\xA5');
    }
    // Recording the upkeep after the damage makes the record describe the damaged file, as bit rot
    // would leave it.
    RecordUpkeep(paths);
    ASSERT_TRUE(UpkeepStillHolds(paths));

    FakeDialogs restoring;
    restoring.answers = {true};
    const auto window = StartQuorvex(folder_, restoring, shell_);

    ASSERT_NE(window, nullptr);
    ASSERT_EQ(restoring.shown.size(), 1u);
    EXPECT_TRUE(restoring.shown[0].text.starts_with(
        "数据文件“quorvex.db”已损坏（数据库内部结构已损坏）。是否用备份文件“quorvex.bak”恢复？"))
        << restoring.shown[0].text;
    EXPECT_EQ(window->HistoryTab()->TextHistory()->Box(0)->text(), "2024004");
    EXPECT_EQ(ReadBytes(paths.backup), backup);
}

// A page only the check of every page reads: the first trunk page of SQLite's free list,
// made by deleting a third of the tickets (too few to make the file worth compacting).
void DamageFreeList(const fs::path& database) {
    {
        SQLite::Database db(database, SQLite::OPEN_READWRITE);
        // The 3000 rows span many pages, so deleting a third of them frees whole pages onto the
        // free list.
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO 日志表 (序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
            "过滤标记,缩水标记,精选标记) SELECT i,2024004,1,2,3,4,5,6,7,0,0,0 FROM n");
        db.exec("DELETE FROM 日志表 WHERE 序号 > 2000");
    }
    // The 100-byte SQLite header is read after the connection has closed, so it holds the page
    // size and free list as written.
    const std::string header = ReadBytes(database).substr(0, 100);
    const auto byte = [&](int at) { return static_cast<std::int64_t>(std::uint8_t(header[at])); };
    // Both fields are big-endian: the page size is in bytes 16 and 17, the first free-list trunk
    // page in bytes 32 to 35.
    const std::int64_t pageSize = byte(16) * 256 + byte(17);
    const std::int64_t firstTrunk =
        (byte(32) << 24) | (byte(33) << 16) | (byte(34) << 8) | byte(35);
    // Zero would mean an empty free list with nothing for the damage to hit; a failure here
    // returns from this helper only.
    ASSERT_GT(firstTrunk, 0);
    std::fstream file(database, std::ios::binary | std::ios::in | std::ios::out);
    // Pages are numbered from 1, so the trunk page starts (firstTrunk − 1) × pageSize bytes in.
    file.seekp((firstTrunk - 1) * pageSize);
    file << std::string(64, '\xA5');
}

// The window opens at once after a session that changed the database, and the check of every
// page with the backup refresh runs beside it, with a line at its foot; closing waits for it.
// A damaged page it finds closes the window, writing nothing, and a start that checks before
// its window offers the backup as ever.
TEST_F(StartupTest, TheUpkeepBesideTheWindowRefreshesTheBackupOrOffersItForADamagedFile) {
    const DataPaths paths = DataPaths::In(folder_, defaults_);
    // The first start sets the folder up; the rows inserted next make the following session one
    // that changed the database.
    EXPECT_NE(Start(), nullptr);
    SQLite::Database(paths.database, SQLite::OPEN_READWRITE)
        .exec("INSERT INTO 历史记录 (总期数) VALUES (2024001), (2024002), (2024003)");
    {
        // The scope ends this window after its upkeep has finished, so the later start finds the
        // folder free.
        const auto window = Start();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        ASSERT_NE(window->UpkeepLine(), nullptr);
        EXPECT_TRUE(window->UpkeepLine()->isVisible());
        EXPECT_EQ(window->UpkeepLine()->text().toStdString(), kUpkeepRunningLine);
        EXPECT_TRUE(UpkeepEnded(*window));
    }
    // The upkeep copied the three new rows into the backup and left a record that holds.
    EXPECT_EQ(HistoryCount(paths.backup), 3);
    EXPECT_TRUE(UpkeepStillHolds(paths));
    const std::string backup = ReadBytes(paths.backup);
    DamageFreeList(paths.database);
    // A failed assertion inside DamageFreeList only left that helper, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;

    FakeDialogs restoring;
    restoring.answers = {true};
    const auto window = StartQuorvex(folder_, restoring, shell_);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // No question is asked before the window opens; the damage is found only by the check running
    // beside it.
    EXPECT_TRUE(restoring.shown.empty());
    // Finding the damage replaces the window with a successor, which the test waits up to twenty
    // seconds for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Successor() != nullptr; }, 20000));

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Successor()->isVisible());
    ASSERT_EQ(restoring.shown.size(), 1u);
    EXPECT_TRUE(restoring.shown[0].text.starts_with(
        "数据文件“quorvex.db”已损坏（数据库内部结构已损坏）。是否用备份文件“quorvex.bak”恢复？"))
        << restoring.shown[0].text;
    EXPECT_EQ(window->Successor()->HistoryTab()->TextHistory()->Box(0)->text(), "2024004");
    EXPECT_EQ(ReadBytes(paths.backup), backup);
    EXPECT_EQ(HistoryCount(paths.database), 3);
    EXPECT_TRUE(dialogs_.shown.empty());
}

// A step started while the upkeep runs beside the window writes at once: the upkeep gives way
// to it (unless it had finished), the window leaves the upkeep's outcome alone while the step
// runs and starts an upkeep that gave way again once it has ended; the record vouches for the
// backup only when it holds the database.
TEST_F(StartupTest, AStepDuringTheUpkeepWritesAtOnceAndTheUpkeepFollowsIt) {
    const DataPaths paths = DataPaths::In(folder_, defaults_);
    EXPECT_NE(Start(), nullptr);
    SQLite::Database(paths.database, SQLite::OPEN_READWRITE)
        .exec("INSERT INTO 历史记录 (总期数) VALUES (2024001)");
    // This start finds a changed database, so its upkeep runs beside the window.
    const auto window = Start();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->UpkeepLine(), nullptr);
    {
        WindowStep host(window->EventLoopYield());
        // The long step runs on the window's main connection, hosted by a WindowStep on the
        // window's event loop yield.
        const LongStep step(*window->Connections().main, window->EventLoopYield(), host, dialogs_);
        ASSERT_TRUE(step.Started());
        // This write happens while the upkeep is still running, and the upkeep must give way to
        // it.
        window->Connections().main->exec("INSERT INTO 历史记录 (总期数) VALUES (2024002)");
        QTest::qWait(300);
        // Three hundred milliseconds into the step the upkeep line is still on screen, since the
        // window leaves the upkeep's outcome alone while the step runs.
        EXPECT_TRUE(window->UpkeepLine()->isVisible());
    }
    // Leaving the scope ends the step; an upkeep that gave way starts again, and it must end.
    ASSERT_TRUE(UpkeepEnded(*window));

    EXPECT_EQ(HistoryCount(paths.database), 2);
    // Whichever way the upkeep finished, the record holds exactly when the backup has both rows.
    EXPECT_EQ(UpkeepStillHolds(paths), HistoryCount(paths.backup) == 2);
    EXPECT_TRUE(dialogs_.shown.empty());
}

// Neither the start nor the closing writes to a database nobody changed, so the next start
// has nothing to check or copy.
TEST_F(StartupTest, AStartAfterASessionThatChangedNothingLeavesDatabaseAndBackupAlone) {
    auto window = Start();
    ASSERT_NE(window, nullptr);
    const DataPaths paths = window->Paths();
    EXPECT_TRUE(window->close());
    // The window is destroyed before the files are measured, so nothing it holds can write to them
    // later.
    window.reset();
    std::map<fs::path, std::pair<fs::file_time_type, std::string>> files;
    // Write times are kept as well as bytes, since an identical rewrite would still change the
    // time.
    for (const fs::path& file : {paths.database, paths.backup})
        files[file] = {fs::last_write_time(file), ReadBytes(file)};

    window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->close());

    for (const auto& [file, before] : files) {
        EXPECT_EQ(fs::last_write_time(file), before.first) << file;
        EXPECT_TRUE(ReadBytes(file) == before.second) << file;
    }
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(StartupTest, ALockNoRunningCopyHoldsIsTakenOver) {
    // A child that exits at once and is then reaped leaves a process id that no longer names a
    // running copy.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    // Each lock names no live copy of this program: it is empty, unreadable, names an ended
    // process, names this test process under another program name, or comes from another host.
    const std::pair<const char*, std::string> locks[] = {
        {"empty", ""},
        {"unreadable", "\x01\x02 not a lock\n"},
        {"owner ended", std::to_string(ended) + "\nui_tests\n\n"},
        {"owner runs another program", std::to_string(getpid()) + "\nanother-program\n\n"},
        // After a crash and a change of host name, or on a removable disk.
        {"another host", "999999\nquorvex-cli\notherhost\n"},
    };
    for (const auto& [what, content] : locks) {
        TempFolder folder;
        // A delivered database is in place, so only the stale lock is in question.
        CreateDeliveredDatabase(folder / defaults_.dbFileName);
        std::ofstream(folder / kInstanceLockFileName, std::ios::binary) << content;
        FakeDialogs dialogs;

        const auto window = StartQuorvex(folder.path(), dialogs, shell_);

        EXPECT_NE(window, nullptr) << what;
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{}) << what;
    }
}

// A copy killed while its lock was being written leaves it empty; with the disk full, no new
// lock can be written over it, and that once read as another copy running for good.
TEST_F(StartupTest, ALockThatADiskTooFullCannotRewriteIsToldAsAFullDisk) {
    TempFolder folder;
    CreateDeliveredDatabase(folder / defaults_.dbFileName);
    // Truncating leaves an empty lock file, as a copy killed while writing it would.
    std::ofstream(folder / kInstanceLockFileName, std::ios::trunc);

    // A full disk refuses every byte the same way a limit of none does.
    const testing::LimitedRun run = testing::RunWithFileSizeLimit(0, [&] {
        FakeDialogs dialogs;
        // A start that succeeds throws, so run.said only ever holds the messages of a refused
        // start.
        if (StartQuorvex(folder.path(), dialogs, shell_) != nullptr)
            throw std::logic_error("started");
        std::string said;
        for (const std::string& text : dialogs.Texts()) said += text;
        return said;
    });

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.said, "数据文件夹“" + folder.path().string() +
                            "”所在的磁盘已满,无法写入锁文件,即将退出！请腾出磁盘空间后再启动。");
    // With room again the lock is taken over as before.
    FakeDialogs dialogs;
    EXPECT_NE(StartQuorvex(folder.path(), dialogs, shell_), nullptr);
}

TEST_F(StartupTest, ARunningCopyKeepsTheFolderEvenWhenItsLockFileCannotBeRead) {
    auto first = Start();
    ASSERT_NE(first, nullptr);
    // As it is for a moment while the lock is being written.
    std::ofstream(first->Paths().lockFile, std::ios::trunc);

    FakeDialogs second;
    // An empty lock file does not free the folder while its holder is alive.
    EXPECT_EQ(StartQuorvex(folder_, second, shell_), nullptr);
    EXPECT_EQ(second.Texts(), std::vector{defaults_.singleInstanceMessage});
    // The refused start leaves the running copy's lock file in place.
    EXPECT_TRUE(fs::exists(first->Paths().lockFile));

    // Destroying the first window frees the folder for the next start.
    first.reset();
    EXPECT_NE(StartQuorvex(folder_, dialogs_, shell_), nullptr);
}

TEST_F(StartupTest, AReadOnlyFolderIsToldAsSuchAndNotAsDamage) {
    fs::create_directories(folder_);
    CreateDeliveredDatabase(folder_ / defaults_.dbFileName);
    const auto before = Snapshot(folder_);
    // The nobody user must be able to reach the folder, and the folder's write bits are then
    // removed for everyone.
    const ScopedReachable reachable(folder_);
    fs::permissions(folder_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const std::string shown = InChildAsPlainUser([&] {
        FakeDialogs dialogs;
        const bool ended = StartQuorvex(folder_, dialogs, shell_) == nullptr;
        // A start that went ahead is marked in the text, so the comparison that follows fails on
        // it.
        std::string texts = ended ? "" : "started\n";
        for (const std::string& text : dialogs.Texts()) texts += text + "\n";
        return texts;
    });

    // Write permission is given back before the checks, so the temporary folder can still be
    // deleted however they end.
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(shown, "数据文件夹“" + folder_.string() + "”是只读的,无法写入数据,即将退出！\n");
    EXPECT_EQ(Snapshot(folder_), before);
}

}  // namespace
}  // namespace quorvex
