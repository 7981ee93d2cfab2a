#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../RecordingShell.h"
#include "store/DeliveredSchema.h"
#include "store/Settings.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"
#include "ui/Startup.h"
#include "ui/frmMain.h"
#include "ui/history/DrawEntryRow.h"
#include "ui/history/HistoryGrid.h"
#include "ui/history/HistoryPage.h"

namespace quorvex::testing {

// A typed draw: the issue box, the seven basic numbers and the special number, as keyed in.
using TypedDraw = std::array<const char*, DrawEntryRow::kBoxes>;

inline const TypedDraw kDraw2006042 = {"2006042", "03", "08", "15", "21", "26", "30", "35", "12"};

// Adds rows to the database of a data folder, made first if there is none: each the draw
// 01..07 with special number 08, under any integer issue, as a hand edit or another tool
// may store them.
inline void StoreIssues(const std::filesystem::path& folder,
                        const std::vector<std::int64_t>& issues) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / Settings{}.dbFileName;
    if (!std::filesystem::exists(file)) CreateDeliveredDatabase(file);
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    SQLite::Statement insert(db,
                             "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,"
                             "号码7,特别号,已完成) VALUES (?,1,2,3,4,5,6,7,8,'Y')");
    for (const std::int64_t issue : issues) {
        insert.bind(1, issue);
        insert.exec();
        insert.reset();
    }
}

// Works the history page of a started window the way a player does: clicks and keystrokes.
class HistoryPageDriver {
  public:
    // The window may be null when start-up failed; the test then stops at its own check.
    explicit HistoryPageDriver(frmMain* window) : window_(window) {
        QApplication::setActiveWindow(window);
    }

    HistoryPage& page() const { return *window_->HistoryTab(); }
    HistoryGrid& grid() const { return *page().Grid(); }
    QLineEdit& box(int index) const { return *page().TextHistory()->Box(index); }

    // Clicks into the box, which selects its text, and types over it (Backspace for "").
    void Fill(int index, const char* keys) const {
        QTest::mouseClick(&box(index), Qt::LeftButton);
        QApplication::processEvents();  // the selection is made once the click is over
        if (*keys == '\0')
            QTest::keyClick(&box(index), Qt::Key_Backspace);
        else
            QTest::keyClicks(&box(index), keys);
    }

    // Types the whole row: the issue first, then Enter and the next box, as a player keys it.
    void TypeDraw(const TypedDraw& draw) const {
        Fill(0, draw[0]);
        for (int i = 1; i < DrawEntryRow::kBoxes; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), &box(i)) << "Enter after box " << i - 1;
            if (*draw[i] == '\0')
                QTest::keyClick(&box(i), Qt::Key_Backspace);
            else
                QTest::keyClicks(&box(i), draw[i]);
        }
    }

    void Press(int updateButton) const {
        QTest::mouseClick(page().cmmUpdateHistory(updateButton), Qt::LeftButton);
    }
    void ChooseMode(HistoryGridMode mode) const {
        QTest::mouseClick(page().OptionHistoryMode(static_cast<int>(mode)), Qt::LeftButton);
    }

    // Clicks a row of the grid; either button selects it, as before a context menu.
    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton) const {
        const QModelIndex cell = Cell(row, QStringLiteral("总期数"));
        grid().scrollTo(cell);
        QTest::mouseClick(grid().viewport(), button, {}, grid().visualRect(cell).center());
    }
    // The Delete key on the grid, which has the focus once a row was clicked.
    void PressDelete() const { QTest::keyClick(&grid(), Qt::Key_Delete); }

    int Rows() const { return grid().model()->rowCount(); }
    QModelIndex Cell(int row, const QString& column) const {
        return grid().model()->index(row, grid().Rows().ColumnIndex(column));
    }
    QString Text(int row, const QString& column) const {
        return Cell(row, column).data(Qt::DisplayRole).toString();
    }
    QString LastIssueShown() const { return Text(Rows() - 1, QStringLiteral("总期数")); }

  private:
    frmMain* window_;
};

// Fake dialogs that also let a test look at the window while a message is up.
class WatchedDialogs final : public FakeDialogs {
  public:
    std::function<void()> onShow;

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        if (onShow) onShow();
        FakeDialogs::ShowMessage(text, icon, title);
    }
};

// A started window on a data folder with the fakes it talks to.
struct StartedWindow {
    WatchedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<frmMain> window;

    explicit StartedWindow(const std::filesystem::path& folder)
        : window(StartQuorvex(folder, dialogs, shell)) {}
};

// A window started on a new data folder, with a driver for its history page.
class StartedHistoryPageTest : public ::testing::Test {
  protected:
    TempFolder temp_;
    StartedWindow started_{temp_ / "data"};
    HistoryPageDriver page_{started_.window.get()};

    void SetUp() override { ASSERT_NE(started_.window, nullptr); }
};

}  // namespace quorvex::testing

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}
