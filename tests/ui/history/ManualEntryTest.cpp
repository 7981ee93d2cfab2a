/*
 * Tests of typing a draw into the history page's nine entry boxes and saving it with the
 * manual-update button. They cover the record and chart grids the save fills and the refusal of a
 * bad row or of a save while a transaction is open. They also cover key handling in the boxes,
 * issue display under a grouping locale, persistence across a restart and the message of a failed
 * save. Most tests share a started window from StartedHistoryPageTest, read the grid through
 * HistoryPageDriver and find shown dialogs recorded in started_.dialogs.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QLocale>
#include <QStyledItemDelegate>

#include <optional>
#include <set>

#include "HistoryPageDriver.h"
#include "history/HistoryDriver.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

using testing::HistoryPageDriver;
using testing::kDraw2006042;
using testing::StartedWindow;
using testing::TempFolder;
using testing::TypedDraw;

// Background colours the grid is expected to give cells; the red, green, orange and blue ones mark
// the number zones 1–9, 10–18, 19–27 and 28–35, as the chart test checks.
const QColor kLightYellow(255, 255, 192);
const QColor kLightRed(255, 192, 192);
const QColor kLightGreen(192, 255, 192);
const QColor kLightOrange(255, 224, 192);
const QColor kLightBlue(192, 192, 255);

// Returns nullopt when the cell sets no data for the role, so a cell without a background compares
// equal to an empty optional rather than to a default colour.
std::optional<QColor> Colour(const QModelIndex& cell, Qt::ItemDataRole role) {
    const QVariant value = cell.data(role);
    if (!value.isValid()) return std::nullopt;
    return value.value<QColor>();
}

bool Bold(const QModelIndex& cell) {
    return cell.data(Qt::FontRole).value<QFont>().bold();
}

bool Centred(const QModelIndex& cell) {
    // Only the horizontal-centre bit is tested, so a cell that is also aligned vertically still
    // counts as centred.
    return cell.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter;
}

class ManualEntryTest : public testing::StartedHistoryPageTest {};

TEST_F(ManualEntryTest, TypedDrawShowsWithItsStatisticsAndTheNextIssueIsOffered) {
    ASSERT_EQ(page_.box(0).text(), "1");  // an empty history offers issue 1
    page_.TypeDraw(kDraw2006042);
    page_.Press(HistoryPage::kManualUpdate);

    EXPECT_TRUE(started_.dialogs.shown.empty());
    EXPECT_EQ(page_.box(0).text(), "2006043");
    EXPECT_EQ(page_.box(8).text(), "12");  // the number boxes keep the draw
    ASSERT_EQ(page_.Rows(), 1);
    // Index 1 is the record view's option, which a manual save leaves chosen; index 0 is the
    // chart's.
    EXPECT_TRUE(page_.page().OptionHistoryMode(1)->isChecked());
    EXPECT_EQ(page_.grid().currentIndex().row(), 0);

    struct Column {
        const char* name;
        const char* text;
        std::optional<QColor> background;
    };
    // An empty optional stands for no background. The figures below follow from the draw: 和值 138
    // is 3+8+15+21+26+30+35, and 跨度 32 is 35−3. 奇数 counts 3, 15, 21 and 35. The 区间 counts split
    // the seven numbers 2/1/2/2 over the four zones, leaving out the special 12.
    const std::optional<QColor> plain;
    // 03 08 15 21 26 30 35 is the first draw, so nothing precedes it to repeat or neighbour.
    const Column record[] = {
        {"总期数", "2006042", kLightYellow},
        {"号码1", "3", plain},
        {"号码2", "8", plain},
        {"号码3", "15", plain},
        {"号码4", "21", plain},
        {"号码5", "26", plain},
        {"号码6", "30", plain},
        {"号码7", "35", plain},
        {"特别号", "12", plain},
        {"和值", "138", kLightYellow},
        {"跨度", "32", kLightYellow},
        {"奇数", "4", kLightYellow},
        {"AC值", "16", kLightYellow},
        {"邻号", "0", kLightYellow},
        {"重号", "0", kLightYellow},
        {"温度值", "0", kLightYellow},
        {"连号", "0", kLightYellow},
        {"区间A", "2", kLightRed},
        {"区间B", "1", kLightGreen},
        {"区间C", "2", kLightOrange},
        {"区间D", "2", kLightBlue},
        {"自定义区间I", "0", kLightYellow},
        {"自定义区间II", "0", kLightYellow},
        {"自定义区间III", "0", kLightYellow},
    };
    // Every listed column must show its text and background, be read-only and stay visible.
    for (const Column& column : record) {
        const QModelIndex cell = page_.Cell(0, column.name);
        EXPECT_EQ(cell.data().toString(), column.text) << column.name;
        EXPECT_EQ(Colour(cell, Qt::BackgroundRole), column.background) << column.name;
        EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable) << column.name;
        EXPECT_FALSE(page_.grid().isColumnHidden(cell.column())) << column.name;
    }
    for (const char* centred : {"总期数", "特别号", "和值", "连号", "区间A", "自定义区间III"})
        EXPECT_TRUE(Centred(page_.Cell(0, centred))) << centred;
    // 已完成 is a column of the model, but the grid keeps it hidden.
    EXPECT_TRUE(page_.grid().isColumnHidden(page_.Cell(0, "已完成").column()));
    // Widths are given in points; at 96 logical dpi, 40 points is 40×96/72 ≈ 53 pixels, and one
    // pixel of rounding is allowed.
    const double pixelsPerPoint = page_.grid().logicalDpiX() / 72.0;
    EXPECT_NEAR(page_.grid().columnWidth(0), 40 * pixelsPerPoint, 1);
}

TEST_F(ManualEntryTest, ChartModeShowsTheTypedDrawInItsNumberColumns) {
    page_.TypeDraw(kDraw2006042);
    page_.Press(HistoryPage::kManualUpdate);
    page_.ChooseMode(HistoryGridMode::Chart);

    ASSERT_EQ(page_.Rows(), 1);
    EXPECT_EQ(page_.LastIssueShown(), "2006042");
    EXPECT_EQ(page_.grid().currentIndex().row(), 0);
    for (const char* hidden : {"ID", "已完成"})
        EXPECT_TRUE(page_.grid().isColumnHidden(page_.Cell(0, hidden).column())) << hidden;

    // A number column shows the number only in rows whose draw holds it; the other cells stay
    // empty but still carry the zone colour.
    const std::set<int> basic = {3, 8, 15, 21, 26, 30, 35};
    const double pixelsPerPoint = page_.grid().logicalDpiX() / 72.0;
    for (int n = 1; n <= 35; ++n) {
        // Column names are two digits wide, so 5 is looked up as "05" and its special column as
        // "05T".
        const QString name = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QModelIndex number = page_.Cell(0, name);
        // Zone by value: 9 is red, 10 and 18 are green, 19 and 27 are orange, 28 and up are blue.
        const QColor zone = n <= 9    ? kLightRed
                            : n <= 18 ? kLightGreen
                            : n <= 27 ? kLightOrange
                                      : kLightBlue;
        EXPECT_EQ(number.data().toString(), basic.contains(n) ? QString::number(n) : "") << n;
        EXPECT_EQ(Colour(number, Qt::BackgroundRole), zone) << n;
        EXPECT_EQ(Colour(number, Qt::ForegroundRole), QColor(Qt::blue)) << n;
        EXPECT_TRUE(Bold(number)) << n;

        // Each number has a second column, named with a trailing T, filled only when it is the
        // draw's special number, here 12.
        const QModelIndex special = page_.Cell(0, name + "T");
        EXPECT_EQ(special.data().toString(), n == 12 ? "12" : "") << n;
        EXPECT_EQ(Colour(special, Qt::BackgroundRole), kLightYellow) << n;
        EXPECT_EQ(Colour(special, Qt::ForegroundRole), QColor(Qt::red)) << n;
        EXPECT_TRUE(Bold(special)) << n;
        // 19 points is about 25 pixels at 96 dpi.
        EXPECT_NEAR(page_.grid().columnWidth(special.column()), 19 * pixelsPerPoint, 1) << n;
    }

    // Choosing chart mode again re-reads the same rows and stays on the newest issue.
    page_.ChooseMode(HistoryGridMode::Chart);
    EXPECT_EQ(page_.Rows(), 1);
    EXPECT_EQ(page_.grid().currentIndex().row(), 0);
}

TEST_F(ManualEntryTest, LaterAndEarlierIssuesTakeTheirPlaceAndTheNewestStaysInView) {
    const std::pair<TypedDraw, const char*> draws[] = {
        {kDraw2006042, "2006043"},
        {{"2006050", "35", "30", "26", "21", "15", "08", "03", "12"}, "2006051"},  // descending
        {{"2006045", "01", "02", "03", "04", "05", "06", "07", "35"}, "2006051"},
    };
    // One yes for each draw that is not the issue offered at the time it is saved.
    started_.dialogs.answers = {true, true};
    for (const auto& [draw, offered] : draws) {
        page_.TypeDraw(draw);
        page_.Press(HistoryPage::kManualUpdate);
        // The offer follows the newest issue: after 2006050 it is 2006051, and saving the earlier
        // 2006045 leaves it there.
        EXPECT_EQ(page_.box(0).text(), offered) << draw[0];
    }
    // Neither of the later two is the issue offered; both were confirmed.
    EXPECT_EQ(started_.dialogs.Texts(),
              (std::vector<std::string>{"输入的期号 2006050 不是下一期 2006043,确定要保存吗？",
                                        "输入的期号 2006045 不是下一期 2006051,确定要保存吗？"}));

    ASSERT_EQ(page_.Rows(), 3);
    // Rows are ordered by issue, not by order of saving, so 2006045 lands between the other two.
    EXPECT_EQ(page_.Text(1, "总期数"), "2006045");
    EXPECT_EQ(page_.LastIssueShown(), "2006050");
    EXPECT_EQ(page_.Text(2, "号码1"), "35");  // stored in the order typed
    EXPECT_EQ(page_.Text(2, "连号"), "0");
    EXPECT_EQ(page_.grid().currentIndex().row(), 2);
    // The current row must also lie within the visible part of the grid.
    const QRect newest = page_.grid().visualRect(page_.grid().currentIndex());
    EXPECT_TRUE(page_.grid().viewport()->rect().intersects(newest));
}

TEST_F(ManualEntryTest, IncompleteOrWrongRowIsRefusedAndKeptForCorrection) {
    // Each row breaks one rule: a repeated number, 36 beyond 35, a 0, an empty special box, an
    // empty issue box, and issue 0.
    const TypedDraw rows[] = {
        {"2006042", "01", "02", "03", "04", "05", "06", "07", "07"},  // 07 twice
        {"2006042", "03", "08", "36", "21", "26", "30", "35", "12"},
        {"2006042", "03", "08", "15", "21", "0", "30", "35", "12"},
        {"2006042", "03", "08", "15", "21", "26", "30", "35", ""},
        {"", "03", "08", "15", "21", "26", "30", "35", "12"},
        {"0", "03", "08", "15", "21", "26", "30", "35", "12"},
    };
    for (const TypedDraw& row : rows) {
        // Cleared each time, so every row is checked for exactly one error message of its own.
        started_.dialogs.shown.clear();
        page_.TypeDraw(row);
        page_.Press(HistoryPage::kManualUpdate);

        ASSERT_EQ(started_.dialogs.shown.size(), 1u);
        EXPECT_EQ(started_.dialogs.shown[0].text, "输入有误或不完整,请核对后重新输入!");
        EXPECT_EQ(started_.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(page_.Rows(), 0);
        for (int i = 0; i < DrawEntryRow::kBoxes; ++i)
            EXPECT_EQ(page_.box(i).text(), row[i]) << "box " << i;
        // After a refusal both update buttons are still usable.
        for (int button : {HistoryPage::kManualUpdate, HistoryPage::kOnlineUpdate})
            EXPECT_TRUE(page_.page().cmmUpdateHistory(button)->isEnabled());
    }
    page_.ChooseMode(HistoryGridMode::Chart);
    EXPECT_EQ(page_.Rows(), 0);
}

// A draw saved while a long step keeps its transaction open would be undone with the step.
TEST_F(ManualEntryTest, ADrawWaitsWhileALongStepIsWriting) {
    // Opening a transaction on the main connection makes it look as if a long step were writing
    // while the button is pressed.
    SQLite::Database& db = *started_.window->Connections().main;
    page_.TypeDraw(kDraw2006042);
    db.exec("BEGIN");
    page_.Press(HistoryPage::kManualUpdate);
    // Rolled back right after the press, so the second press below meets no open transaction and
    // saves.
    db.exec("ROLLBACK");

    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text, "号码运算正在写入数据,请等它完成后再保存！");
    EXPECT_EQ(page_.Rows(), 0);
    EXPECT_EQ(page_.box(0).text(), kDraw2006042[0]);  // kept to be saved again
    page_.Press(HistoryPage::kManualUpdate);
    EXPECT_EQ(page_.Rows(), 1);
}

TEST_F(ManualEntryTest, BoxesTakeOnlyDigitsUpToTheirLength) {
    struct Keys {
        int box;
        const char* typed;
        const char* shown;
    };
    // Non-digits are dropped and the rest is cut at the box's length. The issue box takes seven
    // digits and the others two. So 21474836479 keeps 2147483, 123 keeps 12, and +3.5 in the
    // special box becomes 35.
    const Keys cases[] = {
        {0, "2006042", "2006042"},
        {0, "20x06-042", "2006042"},
        // An eighth digit typed by mistake would make a far-off issue the latest one.
        {0, "20191544", "2019154"},
        {0, "21474836479", "2147483"},
        {1, "a1 b", "1"},
        {3, "12", "12"},
        {5, "123", "12"},
        {8, "+3.5", "35"},
        {8, "Q", ""},
    };
    for (const Keys& c : cases) {
        page_.box(c.box).clear();
        page_.Fill(c.box, c.typed);
        EXPECT_EQ(page_.box(c.box).text(), c.shown) << c.box << " " << c.typed;
    }

    page_.Fill(2, "27");
    // Backspace removes the last digit, so 27 becomes 2.
    QTest::keyClick(&page_.box(2), Qt::Key_Backspace);
    EXPECT_EQ(page_.box(2).text(), "2");
    // Enter moves focus to the next box, once queued events are processed, and selects all of its
    // text.
    QTest::keyClick(&page_.box(2), Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &page_.box(3));
    EXPECT_EQ(page_.box(3).selectedText(), page_.box(3).text());
    // Tab moves forward one box and Shift+Backtab back one.
    QTest::keyClick(&page_.box(3), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &page_.box(4));
    QTest::keyClick(&page_.box(4), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &page_.box(3));

    EXPECT_EQ(page_.box(0).maxLength(), 7);
    for (int i = 1; i < DrawEntryRow::kBoxes; ++i) EXPECT_EQ(page_.box(i).maxLength(), 2) << i;
    // Only box 8, the special number, has red text.
    for (int i = 0; i < DrawEntryRow::kBoxes; ++i)
        EXPECT_EQ(page_.box(i).palette().color(QPalette::Text) == QColor(Qt::red), i == 8) << i;
}

// A keyboard's Delete key comes with the character 0x7F, which QTest::keyClick leaves out.
void PressDelete(QLineEdit& box) {
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
}

// Delete removes the character after the cursor, or the selection, as in any text box.
TEST_F(ManualEntryTest, DeleteRemovesTheCharacterAfterTheCursorOrTheSelection) {
    // Home then Delete removes the first digit. Two Shift+Right then select 00, which one Delete
    // removes together.
    QLineEdit& issue = page_.box(0);
    page_.Fill(0, "2006042");
    QTest::keyClick(&issue, Qt::Key_Home);
    PressDelete(issue);
    EXPECT_EQ(issue.text(), "006042");
    QTest::keyClick(&issue, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&issue, Qt::Key_Right, Qt::ShiftModifier);
    PressDelete(issue);
    EXPECT_EQ(issue.text(), "6042");
    QTest::keyClick(&issue, Qt::Key_End);
    PressDelete(issue);  // nothing after the cursor
    EXPECT_EQ(issue.text(), "6042");

    page_.Fill(8, "12");
    page_.Fill(7, "35");
    // Clicking into a box selects its number; Delete takes it away.
    QTest::mouseClick(&page_.box(8), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(page_.box(8).selectedText(), "12");
    PressDelete(page_.box(8));
    EXPECT_EQ(page_.box(8).text(), "");
}

// A player's desktop in Chinese groups long numbers with commas; an issue is not a quantity.
TEST(HistoryGridLocaleTest, IssueAndNumbersShowAsTypedUnderAChineseLocale) {
    // The default locale is switched only while the window is built, so its widgets take the
    // Chinese locale. It is restored right after, so later tests are unaffected.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    TempFolder temp;
    StartedWindow started(temp / "data");
    QLocale::setDefault(before);
    ASSERT_NE(started.window, nullptr);
    HistoryPageDriver page(started.window.get());
    page.TypeDraw(kDraw2006042);
    page.Press(HistoryPage::kManualUpdate);

    for (const HistoryGridMode mode : {HistoryGridMode::Record, HistoryGridMode::Chart}) {
        page.ChooseMode(mode);
        // Display text comes from the grid's delegate with the grid's own locale, which is where
        // digit grouping would appear.
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(
            page.grid().itemDelegateForIndex(page.Cell(0, "总期数")));
        ASSERT_NE(delegate, nullptr);
        const auto shown = [&](const char* column) {
            return delegate->displayText(page.Cell(0, column).data(), page.grid().locale());
        };
        EXPECT_EQ(shown("总期数"), "2006042");
        // In chart mode column 35 is checked; it holds 35 for this draw.
        EXPECT_EQ(shown(mode == HistoryGridMode::Record ? "和值" : "35"),
                  mode == HistoryGridMode::Record ? "138" : "35");
    }
}

TEST(HistoryRestartTest, DrawsAndTheNextIssueSurviveARestart) {
    TempFolder temp;
    const TypedDraw draws[] = {
        kDraw2006042,
        {"2006043", "03", "11", "17", "22", "28", "31", "35", "09"},
    };
    {
        // The first window lives in its own block, so it is closed and destroyed before the second
        // one opens the same data folder.
        StartedWindow first(temp / "data");
        ASSERT_NE(first.window, nullptr);
        HistoryPageDriver page(first.window.get());
        for (const TypedDraw& draw : draws) {
            page.TypeDraw(draw);
            page.Press(HistoryPage::kManualUpdate);
        }
        ASSERT_TRUE(first.window->close());
    }

    StartedWindow second(temp / "data");
    ASSERT_NE(second.window, nullptr);
    HistoryPageDriver page(second.window.get());
    EXPECT_TRUE(second.dialogs.shown.empty());
    // The offer is worked out again from the stored rows: newest 2006043 gives 2006044.
    EXPECT_EQ(page.box(0).text(), "2006044");
    EXPECT_TRUE(page.page().OptionHistoryMode(1)->isChecked());
    ASSERT_EQ(page.Rows(), 2);
    EXPECT_EQ(page.Text(1, "总期数"), "2006043");
    // Stored numbers show without leading zeros: the typed 09 shows as 9, and in chart mode column
    // 09T holds it.
    EXPECT_EQ(page.Text(1, "特别号"), "9");
    EXPECT_EQ(page.Text(1, "重号"), "2");  // 03 and 35 came in 2006042 too
    EXPECT_EQ(page.grid().currentIndex().row(), 1);

    page.ChooseMode(HistoryGridMode::Chart);
    ASSERT_EQ(page.Rows(), 2);
    EXPECT_EQ(page.LastIssueShown(), "2006043");
    EXPECT_EQ(page.Text(1, "09T"), "9");
}

// The page saves through the history driver and says what the driver's table says, as
// quorvex-cli's add-draw does.
TEST_F(ManualEntryTest, AFailedSaveSaysWhatTheHistoryDriverSays) {
    // A trigger that aborts every insert into 历史记录 makes the save fail inside SQLite.
    started_.window->Connections().main->exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON 历史记录 BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END");
    page_.TypeDraw(kDraw2006042);
    page_.Press(HistoryPage::kManualUpdate);

    // The expected text and icon come from DrawChangeMessage itself, so the page must show what
    // that table gives for a failed save of this issue.
    const std::optional<HistoryMessage> said =
        DrawChangeMessage(DrawChangeOutcome::SaveFailed, 2006042);
    ASSERT_TRUE(said);
    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text, said->text);
    EXPECT_EQ(started_.dialogs.shown[0].icon, said->icon);
    EXPECT_EQ(page_.Rows(), 0);
    EXPECT_EQ(page_.box(0).text(), "2006042");  // the boxes keep the draw to save again
}

}  // namespace
}  // namespace quorvex
