/*
 * Exercises the online update: FetchUpdateText reads an http or file URL into normalised text,
 * ApplyUpdateText searches that text for draws and saves them, and RunOnlineUpdate chains the two.
 * Each test builds a HistoryTestState, stores a few draws, then checks the outcome, the count
 * found, the stored rows and the grid calls. With a stored history only issues from ten below to
 * 3000 above the latest are read, never past 2147483646; an empty history takes any issue of five
 * or more digits. The failure paths tested leave the history dump unchanged and end with the grid
 * enabled again.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "HistoryTestState.h"
#include "history/OnlineUpdate.h"
#include "history/SaveDraw.h"
#include "history/UpdateFetch.h"
#include "history/UpdateText.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

using testing::HistoryTestState;
using testing::LoopbackHttpServer;
using testing::TempFolder;

// With 2006042 latest the window is 2006032..2009042, so exactly four lines give draws: 2006032,
// 2006043, 2006153 and 2007001.
constexpr const char* kUpdateText =
    "Quorvex 开奖公告\r\n"
    "2006031 01 02 03 04 05 06 07 08\r\n"  // more than ten below the latest: not read
    "2006032 09 10 11 12 13 14 15 16\r\n"  // ten below: stored again with these numbers
    "2006043 03 11 17 22 28 31 35 09\r\n"
    "2006044 03 11 17 22 28 31 35 36\r\n"  // special number out of range: skipped
    "2006153 01 12 13 24 25 34 35 02\r\n"
    "2007001 02 04 06 08 10 12 14 16\r\n"   // after the year's last issue
    "2009043 01 02 03 04 05 06 07 08\r\n"   // more than 3000 above the latest: not read
    "2006043 01 02 03 04 05 06 07 08\r\n";  // the issue again: the first one counts

// 2006032 sits exactly ten below 2006042 and 2006031 eleven below, so they mark both sides of the
// window's lower edge.
void StoreHistoryUpTo2006042(HistoryTestState& state) {
    for (IssueNo issue : {2006031, 2006032, 2006042})
        state.database.AddDraw(issue, {1, 2, 3, 4, 5, 6, 7}, 8);
}

TEST(ApplyUpdateTextTest, SavesTheDrawsNearAndAfterTheLatestIssue) {
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);

    const OnlineUpdateResult result =
        ApplyUpdateText(state.context, NormaliseUpdateText(kUpdateText));

    EXPECT_EQ(result.outcome, UpdateOutcome::Stored);
    // Counts draws taken from the text, not rows afterwards: the unread 2006031, the skipped
    // 2006044 and the repeated 2006043 add nothing.
    EXPECT_EQ(result.found, 4);
    // Still the draw stored beforehand, since 2006031 lies outside the window and is never
    // overwritten.
    EXPECT_EQ(state.Numbers(2006031), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(state.Numbers(2006032), (std::array<int, 8>{9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(state.Numbers(2006043), (std::array<int, 8>{3, 11, 17, 22, 28, 31, 35, 9}));
    EXPECT_EQ(state.Numbers(2006044), std::nullopt);
    EXPECT_EQ(state.Numbers(2006153), (std::array<int, 8>{1, 12, 13, 24, 25, 34, 35, 2}));
    EXPECT_EQ(state.Numbers(2007001), (std::array<int, 8>{2, 4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(state.Numbers(2009043), std::nullopt);
    // Against 2006042 (01..07) 03 repeats and lies next to 02; its temperature counts 03 in
    // 2006042 and 2006031 and 11 in the 2006032 just stored again.
    EXPECT_EQ(state.Statistics(2006043).first,
              (std::array<int, 15>{147, 32, 5, 18, 1, 1, 3, 0, 1, 2, 1, 3, 0, 0, 0}));
    // The grid is disabled for the whole update and enabled again only at its end.
    EXPECT_EQ(state.grid.calls.front(), "disable");
    EXPECT_EQ(state.grid.calls.back(), "enable");
}

// Draws of three years, 2007001..2009153, as a listing shows them: one line a draw.
struct YearsOfDraws {
    // A heading line with no draw comes first, as a listing has.
    std::string text = "35选7 历年开奖\r\n";
    std::vector<std::pair<IssueNo, DrawNumbers>> draws;

    YearsOfDraws() {
        // A fixed seed makes the 459 draws, and so both histories compared, the same on every run.
        std::mt19937 random(7);
        for (IssueNo year : {2007, 2008, 2009})
            for (IssueNo sequence = 1; sequence <= 153; ++sequence) {
                const IssueNo issue = year * 1000 + sequence;
                // Each draw is the head of a shuffled 1..kHighestNumber pool, so its
                // kDrawNumberCount numbers are distinct.
                std::vector<std::int32_t> pool(kHighestNumber);
                std::iota(pool.begin(), pool.end(), 1);
                std::shuffle(pool.begin(), pool.end(), random);
                DrawNumbers numbers{};
                std::copy_n(pool.begin(), kDrawNumberCount, numbers.begin());
                draws.emplace_back(issue, numbers);
                // Each line carries a date and wraps the issue in 第…期, with the special number set
                // off by " + ", so the draws have to be picked out of surrounding text.
                text += std::to_string(year) + "-01-05 第" + std::to_string(issue) + "期";
                for (int i = 0; i < kDrawNumberCount; ++i)
                    text += (i == kSpecialNumberIndex ? " + " : " ") + TwoDigits(numbers[i]);
                text += "\r\n";
            }
    }

    // The history a player gets by typing the draws in one after another.
    std::vector<std::string> EnteredOneByOne() const {
        // A separate state keeps the reference history apart from the one under test; each save is
        // expected to succeed.
        HistoryTestState typed;
        for (const auto& [issue, numbers] : draws)
            EXPECT_TRUE(SaveDraw(typed.context, issue, numbers));
        return typed.HistoryDump();
    }
};

TEST(ApplyUpdateTextTest, AnEmptyHistoryTakesEveryDrawOfTheText) {
    const YearsOfDraws years;
    LoopbackHttpServer server;
    // Served with status 200 and no extra header lines.
    server.Serve("/trelmo.txt", {200, QByteArray::fromStdString(years.text), {}});
    HistoryTestState state;

    const OnlineUpdateResult result = RunOnlineUpdate(state.context, server.Url("/trelmo.txt"));

    EXPECT_EQ(result.outcome, UpdateOutcome::Stored);
    EXPECT_EQ(result.found, static_cast<int>(years.draws.size()));
    // The dumps cover every column, so the update must store the same numbers and the same
    // statistics as typing the draws in order.
    EXPECT_EQ(state.HistoryDump(), years.EnteredOneByOne());
}

TEST(ApplyUpdateTextTest, BytesAfterTheDrawsAddNothingToAnEmptyHistory) {
    const YearsOfDraws years;
    std::string text = years.text;
    // One MiB of seeded random bytes after the last draw; with this seed none of it adds or alters
    // a draw.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 1024 * 1024; ++i) text += static_cast<char>(byte(random));
    HistoryTestState state;

    const OnlineUpdateResult result = ApplyUpdateText(state.context, NormaliseUpdateText(text));

    EXPECT_EQ(result.found, static_cast<int>(years.draws.size()));
    EXPECT_EQ(state.HistoryDump(), years.EnteredOneByOne());
}

TEST(ApplyUpdateTextTest, AnEmptyHistoryTakesOnlyIssuesOfFiveDigitsOrMore) {
    HistoryTestState state;
    const OnlineUpdateResult result = ApplyUpdateText(
        state.context, NormaliseUpdateText("\n2006043 03 11 17 22 28 31 35 09\n"
                                           "9999 01 02 03 04 05 06 07 08\n"
                                           "10000 01 02 03 04 05 06 07 08\n"
                                           "2006044 01 02 03 04 05 06 07\n"  // cut short
                                           "2147483646 01 02 03 04 05 06 07 08\n"
                                           "2147483647 01 02 03 04 05 06 07 08\n"));
    // Only 10000, 2006043 and 2147483646 are taken: 9999 has four digits, 2006044 has only seven
    // numbers, and 2147483647 is above the highest storable issue.
    EXPECT_EQ(result.found, 3);
    EXPECT_EQ(state.HistoryDump().size(), 3u);
    EXPECT_NE(state.Numbers(10000), std::nullopt);
    EXPECT_NE(state.Numbers(2006043), std::nullopt);
    EXPECT_NE(state.Numbers(2147483646), std::nullopt);
}

TEST(ApplyUpdateTextTest, AStoredHistoryReadsOnlyItsWindow) {
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);
    // Latest stored is 2006042, so the window is 2006032..2009042 and only the first line falls
    // inside it.
    const OnlineUpdateResult result =
        ApplyUpdateText(state.context, NormaliseUpdateText("\n2009042 01 02 03 04 05 06 07 08\n"
                                                           "2009043 01 02 03 04 05 06 07 08\n"
                                                           "2006031 09 10 11 12 13 14 15 16\n"));
    EXPECT_EQ(result.found, 1);
    EXPECT_NE(state.Numbers(2009042), std::nullopt);  // 3000 above the latest
    EXPECT_EQ(state.Numbers(2009043), std::nullopt);  // 3001 above
    EXPECT_EQ(state.Numbers(2006031), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));  // 11 below
}

TEST(ApplyUpdateTextTest, TheWindowEndsAtTheHighestStorableIssue) {
    HistoryTestState state;
    // With 2147483640 latest, 3000 above would pass the 32-bit maximum, so the window stops at
    // 2147483646 instead.
    state.database.AddDraw(2147483640, {1, 2, 3, 4, 5, 6, 7}, 8);
    const OnlineUpdateResult result =
        ApplyUpdateText(state.context, NormaliseUpdateText("\n2147483646 01 02 03 04 05 06 07 08\n"
                                                           "2147483647 01 02 03 04 05 06 07 08\n"));
    EXPECT_EQ(result.found, 1);
    EXPECT_NE(state.Numbers(2147483646), std::nullopt);
    EXPECT_EQ(state.Numbers(2147483647), std::nullopt);
}

TEST(ApplyUpdateTextTest, ATextWithoutADrawOfTheWindowChangesNothing) {
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);
    const std::vector<std::string> before = state.HistoryDump();

    // 2005001 lies below the window and 2006043 carries special number 36, out of range, so no
    // line gives a draw.
    const OnlineUpdateResult result =
        ApplyUpdateText(state.context, NormaliseUpdateText("\n2005001 01 02 03 04 05 06 07 08\n"
                                                           "2006043 01 02 03 04 05 06 07 36\n"));

    // FoundNoDraw, unlike FetchFailed, marks a text that was read but held nothing usable.
    EXPECT_EQ(result.outcome, UpdateOutcome::FoundNoDraw);
    EXPECT_EQ(state.HistoryDump(), before);
}

// Searching near a damaged issue would find no real draw, or wrap around to negative ones.
TEST(ApplyUpdateTextTest, ADamagedIssueIsNamedAndTheTextNotSearched) {
    // Each damaged value stops the update before kUpdateText is searched, although its four window
    // draws would otherwise be saved.
    for (const std::int64_t damaged : {2'147'483'647LL, 3'000'000'000LL, 0LL, -5LL}) {
        SCOPED_TRACE(damaged);
        HistoryTestState state;
        StoreHistoryUpTo2006042(state);
        state.StoreDamagedDraw(damaged);
        const std::vector<std::string> before = state.HistoryDump();

        const OnlineUpdateResult result =
            ApplyUpdateText(state.context, NormaliseUpdateText(kUpdateText));

        EXPECT_EQ(result.outcome, UpdateOutcome::DamagedHistory);
        // The damaged issue itself is reported, at full width even for 3000000000.
        EXPECT_EQ(result.damagedIssue, damaged);
        EXPECT_EQ(result.found, 0);
        EXPECT_EQ(state.HistoryDump(), before);
        // Even a refused update disables and re-enables the grid, with no reload or other call in
        // between.
        EXPECT_EQ(state.grid.calls, (std::vector<std::string>{"disable", "enable"}));
    }
}

TEST(ApplyUpdateTextTest, NothingFetchedChangesNothing) {
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);
    const std::vector<std::string> before = state.HistoryDump();

    // An empty text counts as nothing fetched, not as a text without draws.
    const OnlineUpdateResult result = ApplyUpdateText(state.context, "");

    EXPECT_EQ(result.outcome, UpdateOutcome::FetchFailed);
    EXPECT_EQ(state.HistoryDump(), before);
    EXPECT_EQ(state.grid.calls, (std::vector<std::string>{"disable", "enable"}));
}

// One draw that cannot be stored takes the whole update back: the history stays as it was.
TEST(ApplyUpdateTextTest, ADrawThatCannotBeStoredLeavesTheHistoryAsItWas) {
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);
    // The trigger refuses only 2006153, so whatever the update saved of the other window draws
    // must be undone with it.
    state.db().exec(
        "CREATE TRIGGER refuse_2006153 BEFORE INSERT ON 历史记录 WHEN NEW.总期数=2006153 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::vector<std::string> before = state.HistoryDump();

    const OnlineUpdateResult result =
        ApplyUpdateText(state.context, NormaliseUpdateText(kUpdateText));

    EXPECT_EQ(result.outcome, UpdateOutcome::StoreFailed);
    // found still counts all four draws read, though none of them stays stored.
    EXPECT_EQ(result.found, 4);
    EXPECT_EQ(result.failedIssue, 2006153);
    // The cause is SQLite's error message after a 原因： prefix.
    EXPECT_EQ(result.cause, "原因：refused");
    EXPECT_EQ(state.HistoryDump(), before);
    EXPECT_EQ(state.grid.calls.back(), "enable");
}

TEST(ApplyUpdateTextTest, AHistoryThatCannotBeReadIsNamedAsTheCause) {
    HistoryTestState state;
    // Renaming the table makes every read of 历史记录 fail with SQLite's no-such-table error, which
    // becomes the cause.
    state.db().exec("ALTER TABLE 历史记录 RENAME TO 旧记录");

    const OnlineUpdateResult result =
        ApplyUpdateText(state.context, NormaliseUpdateText(kUpdateText));

    EXPECT_EQ(result.outcome, UpdateOutcome::HistoryUnreadable);
    EXPECT_EQ(result.cause, "原因：no such table: 历史记录");
    EXPECT_EQ(state.grid.calls, (std::vector<std::string>{"disable", "enable"}));
}

TEST(FetchUpdateTextTest, TakesTheBodyOfASuccessfulAnswerOnly) {
    LoopbackHttpServer server;
    // Serve takes a status, a body and raw header lines; after normalisation the body's line
    // breaks and spaces come back as #.
    server.Serve("/trelmo.txt", {200, "\n2006043 03 11\n", {}});
    // The 302 has to be followed, so its result is the text of /trelmo.txt.
    server.Serve("/moved", {302, {}, "Location: /trelmo.txt\r\n"});
    server.Serve("/broken", {500, "2006043 03 11", {}});
    server.Serve("/empty", {200, {}, {}});
    // One byte past 4 MiB is too large; exactly 4 MiB at /largest is still fetched whole.
    server.Serve("/huge", {200, QByteArray(4 * 1024 * 1024 + 1, '1'), {}});

    // The status is judged before the size: an oversized error body is Failed, not TooLarge.
    server.Serve("/huge-error", {500, QByteArray(4 * 1024 * 1024 + 1, '1'), {}});
    server.Serve("/largest", {200, QByteArray(4 * 1024 * 1024, '1'), {}});

    const struct {
        const char* path;
        FetchOutcome outcome;
        std::string text;
    } cases[] = {
        {"/trelmo.txt", FetchOutcome::Fetched, "#2006043#03#11#"},
        {"/moved", FetchOutcome::Fetched, "#2006043#03#11#"},
        {"/missing", FetchOutcome::Failed, ""},
        {"/broken", FetchOutcome::Failed, ""},
        {"/empty", FetchOutcome::Failed, ""},
        {"/huge", FetchOutcome::TooLarge, ""},
        {"/huge-error", FetchOutcome::Failed, ""},
        {"/largest", FetchOutcome::Fetched, std::string(4 * 1024 * 1024, '1')},
    };
    // /missing is never served, so its fetch fails too; every failure leaves normalised empty.
    for (const auto& c : cases) {
        const FetchedUpdateText fetched = FetchUpdateText(server.Url(c.path));
        EXPECT_EQ(fetched.outcome, c.outcome) << c.path;
        EXPECT_EQ(fetched.normalised, c.text) << c.path;
    }
}

// Has the system pick a free loopback port, notes it and closes the listener, giving a URL whose
// port had no listener moments before.
std::string ClosedPortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return "http://127.0.0.1:" + std::to_string(port) + "/trelmo.txt";
}

TEST(FetchUpdateTextTest, ReadsAFileUrl) {
    TempFolder folder;
    const auto file = folder / "trelmo.txt";
    // The same text as the served one, so a file URL must normalise to the same #2006043#03#11#.
    std::ofstream(file) << "\n2006043 03 11\n";

    const auto huge = folder / "huge.txt";
    std::ofstream(huge) << std::string(4 * 1024 * 1024 + 1, '1');

    // Builds a file URL the way QUrl writes one for a local path.
    const auto url = [](const std::filesystem::path& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
    };
    EXPECT_EQ(FetchUpdateText(url(file)).normalised, "#2006043#03#11#");
    EXPECT_EQ(FetchUpdateText(url(folder / "missing.txt")).outcome, FetchOutcome::Failed);
    EXPECT_EQ(FetchUpdateText(url(huge)).outcome, FetchOutcome::TooLarge);
}

TEST(RunOnlineUpdateTest, SavesTheDrawsServedOverHttp) {
    LoopbackHttpServer server;
    server.Serve("/trelmo.txt", {200, kUpdateText, {}});
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);

    const OnlineUpdateResult result = RunOnlineUpdate(state.context, server.Url("/trelmo.txt"));

    EXPECT_EQ(result.outcome, UpdateOutcome::Stored);
    EXPECT_EQ(result.found, 4);
    // 已完成 is Y and the sum 147 is stored, so the fetched path saves statistics as ApplyUpdateText
    // alone does.
    EXPECT_EQ(state.Statistics(2006043).second, "Y");
    EXPECT_EQ(state.Statistics(2006043).first[0], 147);
}

TEST(RunOnlineUpdateTest, SavesTheDrawsOfAFileUrl) {
    TempFolder folder;
    std::ofstream(folder / "trelmo.txt") << kUpdateText;
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);

    const OnlineUpdateResult result = RunOnlineUpdate(
        state.context, QUrl::fromLocalFile(QString::fromStdString((folder / "trelmo.txt").string()))
                           .toString()
                           .toStdString());

    EXPECT_EQ(result.outcome, UpdateOutcome::Stored);
    EXPECT_EQ(result.found, 4);
}

TEST(RunOnlineUpdateTest, AnUnreachableTextChangesNothing) {
    LoopbackHttpServer server;
    HistoryTestState state;
    StoreHistoryUpTo2006042(state);
    const std::vector<std::string> before = state.HistoryDump();

    // The first URL names a path the server never serves and the second a closed port; both count
    // as a failed fetch on the same state.
    for (const std::string& url : {server.Url("/trelmo.txt"), ClosedPortUrl()}) {
        EXPECT_EQ(RunOnlineUpdate(state.context, url).outcome, UpdateOutcome::FetchFailed) << url;
    }
    EXPECT_EQ(state.HistoryDump(), before);
}

}  // namespace
}  // namespace quorvex
