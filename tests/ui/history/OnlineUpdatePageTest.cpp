/*
 * Tests of the history page's online update. The window reads an UpdateUrl from an INI in its data
 * folder and fetches a text from a loopback HTTP server or a local file. It saves the draws found
 * after the latest stored issue and reports the outcome in one dialog. Helpers build such folders
 * and a 2,000-draw listing, and ProgressWatcher filters the progress line's paint events to record
 * what it said and where it sat. Several tests act on the window while the update runs, through
 * the dialogs' onShow hook or timers started from a paint, to check that buttons, removal and
 * closing wait for it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHostAddress>
#include <QLabel>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "HistoryPageDriver.h"
#include "store/DeliveredSchema.h"
#include "store/Settings.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"
#include "ui/history/UpdateProgressLine.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::HistoryPageDriver;
using testing::kDraw2006042;
using testing::LoopbackHttpServer;
using testing::StartedWindow;
using testing::TempFolder;
using testing::TypedDraw;

// Two draws after 2006042, in two layouts the parser must accept. One separates the numbers with
// spaces and puts the special last; the other uses commas and puts 特别号 before the special. Lines
// end in CRLF.
constexpr const char* kUpdateText =
    "35选7 开奖公告\r\n"
    "2006-04-11 第2006043期 03 11 17 22 28 31 35 09\r\n"
    "2006-04-13 第2006044期 01,05,09,14,19,27,33 特别号 20\r\n";

// A data folder set up by hand: the delivered database and an INI naming the update address.
fs::path DataFolderUpdatingFrom(const TempFolder& temp, const std::string& url) {
    const fs::path folder = temp / "data";
    fs::create_directories(folder);
    // The database gets the default Settings file name, the path the window opens.
    CreateDeliveredDatabase(folder / Settings{}.dbFileName);
    // Written before any window starts, so the first update reads this address.
    std::ofstream(folder / kSettingsFileName) << "[General]\nUpdateUrl=" << url << "\n";
    return folder;
}

std::string FileUrl(const fs::path& file) {
    // Qt turns the path into a file URL, so the update reads the listing from disk.
    return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString();
}

// A listing of 2,000 draws from 2000001 on, 153 a year, the way a results page lists them.
constexpr int kListedDraws = 2000;

// Issue of the index-th listed draw, with numbering restarting at 1 each year: index 0 gives
// 2000001, 152 gives 2000153, 153 gives 2001001 and 1999 gives 2013011.
int ListedIssue(int index) {
    return (2000 + index / 153) * 1000 + index % 153 + 1;
}

fs::path WriteListing(const TempFolder& temp) {
    const fs::path listing = temp / "listing.txt";
    // A fixed seed makes the listing identical on every run.
    std::mt19937 random(11);
    std::ofstream text(listing);
    text << "35选7 历年开奖\n";
    for (int index = 0; index < kListedDraws; ++index) {
        std::array<int, 35> pool{};
        std::iota(pool.begin(), pool.end(), 1);
        // The first eight of a shuffled 1..35 are distinct; seven are written as the draw and the
        // eighth after " + " as its special number.
        std::shuffle(pool.begin(), pool.end(), random);
        // The month cycles with index%12+1 and the day is always 05.
        text << 2000 + index / 153 << "-" << index % 12 + 1 << "-05 第" << ListedIssue(index)
             << "期";
        for (int i = 0; i < 8; ++i) text << (i == 7 ? " + " : " ") << pool[i];
        text << "\n";
    }
    return listing;
}

// Records what the progress line under the grid showed each time it was painted, and
// whether it then overlapped the grid or the bar below it.
class ProgressWatcher final : public QObject {
  public:
    explicit ProgressWatcher(const HistoryPage& page) : page_(page) {
        // The filter sits on the label, so it sees each paint of the progress text itself.
        page.ProgressLine()->Label()->installEventFilter(this);
    }

    std::vector<QString> painted;
    bool overlapped = false;
    std::function<void(const QString&)> onPainted;

  protected:
    // Only paint events are looked at; returning false lets the label paint as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const QRect line = page_.ProgressLine()->geometry();
        // The line counts as overlapping if it meets the grid, the text history or the first
        // update button, or reaches outside the page.
        for (const QWidget* part : {static_cast<const QWidget*>(page_.Grid()),
                                    static_cast<const QWidget*>(page_.TextHistory()),
                                    static_cast<const QWidget*>(page_.cmmUpdateHistory(0))})
            overlapped |= line.intersects(part->geometry());
        overlapped |= !page_.rect().contains(line);
        painted.push_back(page_.ProgressLine()->Label()->text());
        if (onPainted) onPainted(painted.back());
        return false;
    }

  private:
    const HistoryPage& page_;
};

// "正在保存开奖数据：已保存 N/2000 期,已到第 X 期", with X the issue of the N-th draw.
bool TellsTheDrawsStored(const QString& text) {
    // Built on the first call and reused afterwards.
    static const QRegularExpression pattern(
        QStringLiteral("^正在保存开奖数据：已保存 (\\d+)/2000 期,已到第 (\\d+) 期$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    const int stored = match.captured(1).toInt();
    // Rejects counts outside 1..2000 and issues that do not match the count. "已保存 154/2000 期,已到第
    // 2001001 期" passes because the 154th draw, index 153, is 2001001.
    return stored >= 1 && stored <= kListedDraws &&
           match.captured(2).toInt() == ListedIssue(stored - 1);
}

// The window with the draw of 2006042 typed in by hand, so the latest issue is known.
struct UpdatingWindow {
    StartedWindow started;
    // Declared after started, so it is built from the window that started has just opened.
    HistoryPageDriver page{started.window.get()};

    explicit UpdatingWindow(const fs::path& folder) : started(folder) {
        if (!started.window) return;  // the test's own check reports it
        // Saving 2006042 makes 2006043 the next issue, which the update searches from.
        page.TypeDraw(kDraw2006042);
        page.Press(HistoryPage::kManualUpdate);
    }

    // Presses "自动更新": both update buttons are disabled while its message is up and usable
    // again afterwards.
    void PressOnlineUpdate() {
        bool buttonsEnabledDuringMessage = true;
        started.dialogs.shown.clear();
        // The hook runs when a dialog appears, so the buttons are read while the message is up.
        started.dialogs.onShow = [&] {
            for (int i : {HistoryPage::kManualUpdate, HistoryPage::kOnlineUpdate})
                buttonsEnabledDuringMessage &= page.page().cmmUpdateHistory(i)->isEnabled();
        };
        page.Press(HistoryPage::kOnlineUpdate);
        // Cleared so no later dialog runs a hook that still refers to this call's local flag.
        started.dialogs.onShow = nullptr;
        EXPECT_FALSE(buttonsEnabledDuringMessage);
        for (int i : {HistoryPage::kManualUpdate, HistoryPage::kOnlineUpdate})
            EXPECT_TRUE(page.page().cmmUpdateHistory(i)->isEnabled()) << i;
    }
};

// A window whose update address is a loopback server serving two new draws.
class ServedUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Serves kUpdateText with status 200 at /trelmo.txt before the window starts.
        server_.Serve("/trelmo.txt", {200, kUpdateText, {}});
        updating_ = std::make_unique<UpdatingWindow>(
            DataFolderUpdatingFrom(temp_, server_.Url("/trelmo.txt")));
        ASSERT_NE(updating_->started.window, nullptr);
    }

    LoopbackHttpServer server_;
    TempFolder temp_;
    // Members are destroyed in reverse order, so the window goes before the temp folder and the
    // server.
    std::unique_ptr<UpdatingWindow> updating_;
};

TEST_F(ServedUpdateTest, FetchedDrawsAreSavedShownAndTheNextIssueOffered) {
    UpdatingWindow& updating = *updating_;
    HistoryPageDriver& page = updating.page;
    page.ChooseMode(HistoryGridMode::Chart);  // the update keeps the mode, with the new draws

    updating.PressOnlineUpdate();

    ASSERT_EQ(updating.started.dialogs.shown.size(), 1u);
    EXPECT_EQ(updating.started.dialogs.shown[0].text, "已成功更新!");
    EXPECT_EQ(updating.started.dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(page.box(0).text(), "2006045");
    // Option 0 is the chart view, still chosen after the update.
    EXPECT_TRUE(page.page().OptionHistoryMode(0)->isChecked());
    EXPECT_EQ(page.LastIssueShown(), "2006044");
    EXPECT_TRUE(page.grid().isEnabled());
    page.ChooseMode(HistoryGridMode::Record);
    // Row 0 is the typed 2006042, and rows 1 and 2 hold the fetched draws. Their 和值 values are
    // 3+11+17+22+28+31+35 = 147 and 1+5+9+14+19+27+33 = 108.
    ASSERT_EQ(page.Rows(), 3);
    EXPECT_EQ(page.grid().currentIndex().row(), 2);
    const char* const columns[] = {"总期数", "号码1", "号码2", "号码3",  "号码4",
                                   "号码5",  "号码6", "号码7", "特别号", "和值"};
    const char* const rows[][10] = {
        {"2006043", "3", "11", "17", "22", "28", "31", "35", "9", "147"},
        {"2006044", "1", "5", "9", "14", "19", "27", "33", "20", "108"},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(page.Text(r + 1, columns[c]), rows[r][c]) << rows[r][0] << columns[c];

    page.ChooseMode(HistoryGridMode::Chart);
    ASSERT_EQ(page.Rows(), 3);
    EXPECT_EQ(page.LastIssueShown(), "2006044");
    EXPECT_EQ(page.Text(2, "20T"), "20");
}

// The update saves draw after draw; a removal in between would pull rows from under it.
TEST_F(ServedUpdateTest, NoDrawCanBeRemovedWhileTheUpdateRuns) {
    UpdatingWindow& updating = *updating_;
    HistoryPageDriver& page = updating.page;
    // A yes is queued so that a removal, were it to ask, would go ahead.
    updating.started.dialogs.answers = {true};
    page.ClickRow(0);
    ASSERT_TRUE(page.page().RemoveDrawAction()->isEnabled());
    bool entryEnabledDuringUpdate = true;
    std::size_t shownBeforeMessage = 0;
    // Runs when the update's dialog appears: selects a row, notes whether removal is enabled, then
    // tries both the Delete key and the action.
    updating.started.dialogs.onShow = [&] {
        page.ClickRow(0);
        entryEnabledDuringUpdate = page.page().RemoveDrawAction()->isEnabled();
        shownBeforeMessage = updating.started.dialogs.shown.size();
        page.PressDelete();
        page.page().RemoveDrawAction()->trigger();
    };

    page.Press(HistoryPage::kOnlineUpdate);

    EXPECT_FALSE(entryEnabledDuringUpdate);
    ASSERT_EQ(updating.started.dialogs.shown.size(), shownBeforeMessage + 1);
    EXPECT_EQ(updating.started.dialogs.shown.back().text, "已成功更新!");
    // All three rows remain, so neither removal attempt took effect.
    EXPECT_EQ(page.Rows(), 3);
}

TEST_F(ServedUpdateTest, ClosingDuringAnUpdateClosesOnceTheUpdateHasFinished) {
    UpdatingWindow& updating = *updating_;
    frmMain& window = *updating.started.window;
    bool closedDuringUpdate = true;
    // close() returns false when the window declines to close.
    updating.started.dialogs.onShow = [&] { closedDuringUpdate = window.close(); };

    updating.page.Press(HistoryPage::kOnlineUpdate);

    EXPECT_FALSE(closedDuringUpdate);
    EXPECT_FALSE(window.isVisible());
    // The window closes once the update has finished, and its main connection is reset to null.
    EXPECT_EQ(window.Connections().main, nullptr);  // shut down after the update
}

TEST(OnlineUpdatePageTest, ATextWithoutADrawOfTheSearchedIssuesIsReportedAndChangesNothing) {
    LoopbackHttpServer server;
    // The only draw served, 2005001, is older than the stored 2006042, so none of the searched-for
    // issues is found.
    server.Serve("/trelmo.txt", {200, "第2005001期 03 11 17 22 28 31 35 09\r\n", {}});
    TempFolder temp;
    UpdatingWindow updating(DataFolderUpdatingFrom(temp, server.Url("/trelmo.txt")));
    ASSERT_NE(updating.started.window, nullptr);

    updating.PressOnlineUpdate();

    ASSERT_EQ(updating.started.dialogs.shown.size(), 1u);
    EXPECT_EQ(updating.started.dialogs.shown[0].text,
              "更新内容中没有找到所查期号的开奖数据,历史记录未作更改!");
    EXPECT_EQ(updating.started.dialogs.shown[0].icon, MessageIcon::Information);
    // Nothing changed: the offer is still 2006043 and the typed row is the only one.
    EXPECT_EQ(updating.page.box(0).text(), "2006043");
    EXPECT_EQ(updating.page.Rows(), 1);
    EXPECT_EQ(updating.page.LastIssueShown(), "2006042");
}

// A new player's first press: the whole listing goes into the empty history, with the
// count stored and the issue reached shown under the grid meanwhile.
TEST(OnlineUpdatePageTest, AnEmptyHistoryTakesEveryDrawOfAFileTextAndShowsHowFarItIs) {
    TempFolder temp;
    StartedWindow started(DataFolderUpdatingFrom(temp, FileUrl(WriteListing(temp))));
    ASSERT_NE(started.window, nullptr);
    HistoryPageDriver page(started.window.get());
    ASSERT_EQ(page.box(0).text(), "1");
    // Processed first so the grid geometry captured is the settled one.
    QApplication::processEvents();  // the window takes its size
    const QRect gridBefore = page.grid().geometry();
    ProgressWatcher watcher(page.page());
    bool lineShownWithMessage = true;
    // Records whether the progress line is still visible when the final message appears.
    started.dialogs.onShow = [&] {
        lineShownWithMessage = page.page().ProgressLine()->isVisible();
    };

    page.Press(HistoryPage::kOnlineUpdate);

    ASSERT_EQ(started.dialogs.Texts(), std::vector<std::string>{"已成功更新!"});
    EXPECT_TRUE(std::any_of(watcher.painted.begin(), watcher.painted.end(), TellsTheDrawsStored));
    // Every text painted is either the fetching notice or a well-formed count.
    for (const QString& text : watcher.painted)
        EXPECT_TRUE(text == "正在获取更新内容..." || TellsTheDrawsStored(text))
            << text.toStdString();
    EXPECT_FALSE(watcher.overlapped);
    EXPECT_FALSE(lineShownWithMessage);  // a failure would have rolled its count back
    // Showing the progress line neither moves nor resizes the grid.
    EXPECT_EQ(page.grid().geometry(), gridBefore);
    ASSERT_EQ(page.Rows(), 2000);
    EXPECT_EQ(page.Text(0, "总期数"), "2000001");
    EXPECT_EQ(page.LastIssueShown(), "2013011");  // 13 years of 153 draws, then 11
    EXPECT_EQ(page.box(0).text(), "2013012");
    page.ChooseMode(HistoryGridMode::Chart);
    EXPECT_EQ(page.Rows(), 2000);
}

// The draws go into one transaction, so a failure half-way leaves nothing of them behind.
TEST(OnlineUpdatePageTest, ADrawThatCannotBeStoredTakesTheWholeUpdateBackAndSaysWhich) {
    TempFolder temp;
    // Only issue 2006078, listing index 995, is refused. The trigger is created through a separate
    // connection that is closed before the window opens.
    const fs::path folder = DataFolderUpdatingFrom(temp, FileUrl(WriteListing(temp)));
    {
        SQLite::Database db(folder / Settings{}.dbFileName, SQLite::OPEN_READWRITE);
        db.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON 历史记录 WHEN NEW.总期数=2006078 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    StartedWindow started(folder);
    ASSERT_NE(started.window, nullptr);
    HistoryPageDriver page(started.window.get());

    page.Press(HistoryPage::kOnlineUpdate);

    ASSERT_EQ(started.dialogs.shown.size(), 1u);
    EXPECT_EQ(started.dialogs.shown[0].text,
              "保存第 2006078 期开奖数据失败,本次找到的 2000 期开奖数据都没有保存,"
              "历史记录未作更改!\r\n\r\n原因：refused");
    EXPECT_EQ(started.dialogs.shown[0].icon, MessageIcon::Error);
    // No rows and an offer of 1 show that the draws stored before the refused one were taken back
    // too.
    EXPECT_EQ(page.Rows(), 0);
    EXPECT_EQ(page.box(0).text(), "1");
    EXPECT_TRUE(page.grid().isEnabled());
    // The progress line is hidden again after the failure.
    EXPECT_FALSE(page.page().ProgressLine()->isVisible());
    page.ChooseMode(HistoryGridMode::Chart);
    EXPECT_EQ(page.Rows(), 0);
}

// A close waits for the transaction: every draw is stored and said so, then the window closes.
TEST(OnlineUpdatePageTest, ClosingWhileTheDrawsAreStoredStoresThemAllThenCloses) {
    TempFolder temp;
    const fs::path folder = DataFolderUpdatingFrom(temp, FileUrl(WriteListing(temp)));
    StartedWindow started(folder);
    ASSERT_NE(started.window, nullptr);
    frmMain& window = *started.window;
    HistoryPageDriver page(&window);
    ProgressWatcher watcher(page.page());
    // Empty until the deferred close has run; then it holds what close() returned.
    std::optional<bool> closedWhileStoring;
    watcher.onPainted = [&](const QString& text) {
        // A zero-delay timer defers the close to the event loop, so it runs while the draws are
        // being stored rather than inside the paint.
        if (!closedWhileStoring && TellsTheDrawsStored(text))
            QTimer::singleShot(0, &window, [&] { closedWhileStoring = window.close(); });
    };

    page.Press(HistoryPage::kOnlineUpdate);

    // False means the close did run and was declined until the transaction ended.
    EXPECT_EQ(closedWhileStoring, false);
    EXPECT_EQ(started.dialogs.Texts(), std::vector<std::string>{"已成功更新!"});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Connections().main, nullptr);
    // A separate read-only connection confirms that all 2,000 rows were committed.
    SQLite::Database db(folder / Settings{}.dbFileName, SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM 历史记录").getInt(), 2000);
}

// Clicks made while the draws are stored wait until the transaction has ended; one on
// "自动更新" then still finds it disabled and starts no second update.
TEST(OnlineUpdatePageTest, AClickOnTheUpdateButtonWhileTheDrawsAreStoredStartsNoSecondUpdate) {
    TempFolder temp;
    StartedWindow started(DataFolderUpdatingFrom(temp, FileUrl(WriteListing(temp))));
    ASSERT_NE(started.window, nullptr);
    HistoryPageDriver page(started.window.get());
    ProgressWatcher watcher(page.page());
    bool clicked = false;
    watcher.onPainted = [&](const QString& text) {
        // Only the first progress paint schedules the second click.
        if (clicked || !TellsTheDrawsStored(text)) return;
        clicked = true;
        // Deferred through a timer, so the click arrives from the event loop while the draws are
        // stored.
        QTimer::singleShot(0, &page.page(), [&] { page.Press(HistoryPage::kOnlineUpdate); });
    };

    page.Press(HistoryPage::kOnlineUpdate);
    // Lets a deferred click that has not yet run do so before the counts are checked.
    QApplication::processEvents();

    EXPECT_TRUE(clicked);
    EXPECT_EQ(started.dialogs.Texts(), std::vector<std::string>{"已成功更新!"});
    EXPECT_EQ(page.Rows(), 2000);
}

TEST_F(ServedUpdateTest, AHistoryThatCannotBeReadIsNamedInsteadOfTheNetwork) {
    UpdatingWindow& updating = *updating_;
    // Renaming the table makes reading the history fail after the fetch has succeeded.
    updating.started.window->Connections().main->exec("ALTER TABLE 历史记录 RENAME TO 旧记录");

    updating.PressOnlineUpdate();

    ASSERT_EQ(updating.started.dialogs.shown.size(), 1u);
    EXPECT_EQ(updating.started.dialogs.shown[0].text,
              "已取得更新内容,但读取历史记录失败,无法完成更新!历史记录未作更改。\r\n\r\n"
              "原因：no such table: 历史记录");
    EXPECT_EQ(updating.started.dialogs.shown[0].icon, MessageIcon::Error);
    // The offer stays 2006043, as before the update.
    EXPECT_EQ(updating.page.box(0).text(), "2006043");
}

// A digit too many typed into the issue box before it held only seven made 20191544 the
// latest issue; the update, searching near it, found none of the real draws after it.
TEST(OnlineUpdatePageTest, FindsTheRealDrawsOnceAMistypedIssueIsRemoved) {
    TempFolder temp;
    const fs::path listing = temp / "listing.txt";
    std::ofstream(listing) << "35选7 开奖公告\n"
                              "第2019154期 03 11 17 22 28 31 35 09\n"
                              "第2019155期 01 05 09 14 19 27 33 20\n"
                              "第2019156期 02 04 06 08 10 12 14 16\n";
    const fs::path folder = DataFolderUpdatingFrom(temp, FileUrl(listing));
    {
        SQLite::Database db(folder / Settings{}.dbFileName, SQLite::OPEN_READWRITE);
        // Written straight into the database, past the issue box's seven-digit limit, so 20191544
        // becomes the newest issue.
        for (IssueNo issue : {2019151, 2019152, 2019153, 20191544})
            testing::InsertDraw(db, issue, {3, 8, 15, 21, 26, 30, 35}, 12);
    }
    StartedWindow started(folder);
    ASSERT_NE(started.window, nullptr);
    HistoryPageDriver page(started.window.get());
    page.Press(HistoryPage::kOnlineUpdate);
    ASSERT_EQ(started.dialogs.Texts(),
              std::vector<std::string>{"更新内容中没有找到所查期号的开奖数据,历史记录未作更改!"});

    started.dialogs.answers = {true};
    // Row 3 holds 20191544, the highest issue; the queued yes confirms its removal.
    page.ClickRow(3);
    page.PressDelete();
    ASSERT_EQ(page.LastIssueShown(), "2019153");
    EXPECT_EQ(page.box(0).text(), "2019154");
    page.Press(HistoryPage::kOnlineUpdate);

    EXPECT_EQ(started.dialogs.shown.back().text, "已成功更新!");
    // The three fetched draws join the three remaining rows.
    ASSERT_EQ(page.Rows(), 6);
    EXPECT_EQ(page.LastIssueShown(), "2019156");
    EXPECT_EQ(page.Text(5, "特别号"), "16");
    EXPECT_EQ(page.box(0).text(), "2019157");
}

TEST(OnlineUpdatePageTest, NothingFetchedOrATextTooLargeIsReportedAndChangesNothing) {
    LoopbackHttpServer server;  // knows no other path, so every other request gets 404
    // One byte over 4 MiB, just past the size limit.
    server.Serve("/huge.txt", {200, QByteArray(4 * 1024 * 1024 + 1, '1'), {}});
    QTcpServer closed;
    // The port is taken and then released, so nothing listens on it and a fetch from it fails to
    // connect.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const std::string closedUrl =
        "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/trelmo.txt";
    closed.close();

    const std::string fetchFailed = "服务器忙或网络链接断开,无法完成更新!";
    const std::string tooLarge =
        "更新内容大于 4 MB 的上限,无法完成更新!请检查更新地址(UpdateUrl)是否指向开奖数据文件。"
        "历史记录未作更改。";
    const std::pair<std::string, std::string> cases[] = {
        {closedUrl, fetchFailed},
        {server.Url("/trelmo.txt"), fetchFailed},
        {server.Url("/huge.txt"), tooLarge},
    };
    for (const auto& [url, message] : cases) {
        // Each case gets its own folder and window, so one case's outcome cannot affect the next.
        TempFolder temp;
        UpdatingWindow updating(DataFolderUpdatingFrom(temp, url));
        ASSERT_NE(updating.started.window, nullptr) << url;

        updating.PressOnlineUpdate();

        ASSERT_EQ(updating.started.dialogs.shown.size(), 1u) << url;
        EXPECT_EQ(updating.started.dialogs.shown[0].text, message);
        EXPECT_EQ(updating.started.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(updating.page.box(0).text(), "2006043") << url;
        EXPECT_EQ(updating.page.Rows(), 1) << url;
        EXPECT_EQ(updating.page.LastIssueShown(), "2006042") << url;
    }
}

}  // namespace
}  // namespace quorvex
