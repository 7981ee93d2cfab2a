#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "../history/HistoryPageDriver.h"
#include "store/DeliveredSchema.h"
#include "store/Settings.h"
#include "support/TestDatabase.h"
#include "ui/ClickLabel.h"
#include "ui/conditions/BoundBox.h"
#include "ui/conditions/ConditionEditor.h"
#include "ui/conditions/ConditionList.h"
#include "ui/conditions/ConditionPage.h"
#include "ui/conditions/ConditionTabStrip.h"
#include "ui/conditions/CustomZonePanel.h"
#include "ui/conditions/FaceButton.h"
#include "ui/conditions/NumberPickPanel.h"
#include "ui/conditions/RangeEditor.h"

namespace quorvex::testing {

struct StoredDraw {
    IssueNo issue;
    std::array<int, 7> basic;
    int special;
};

// A data folder with the delivered database and the given draws, as a player's folder after
// some updates.
inline void PrepareFolder(const std::filesystem::path& folder,
                          const std::vector<StoredDraw>& draws) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / Settings{}.dbFileName;
    CreateDeliveredDatabase(file);
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    for (const StoredDraw& draw : draws) InsertDraw(db, draw.issue, draw.basic, draw.special);
}

// A short history: three draws in a row.
inline const std::vector<StoredDraw> kThreeDraws = {{2006040, {1, 5, 9, 14, 22, 27, 33}, 12},
                                                    {2006041, {2, 5, 11, 19, 22, 30, 35}, 7},
                                                    {2006042, {3, 8, 15, 21, 26, 30, 35}, 12}};

// The colour a number button shows the player: a pixel of its face as painted, inside the
// border and clear of the caption.
inline QColor PaintedFace(FaceButton* button) {
    return button->grab().toImage().pixelColor(3, 3);
}

// Works the condition page of a started window as a player does.
class ConditionPageDriver {
  public:
    explicit ConditionPageDriver(frmMain* window) : window_(window) {
        QApplication::setActiveWindow(window);
    }

    frmMain& window() const { return *window_; }
    ConditionPage& page() const { return *window_->ConditionTab(); }
    ConditionEditor& editor() const { return *page().Editor(); }
    RangeEditor& range() const { return *editor().Range(); }
    ConditionList& list() const { return *editor().List(); }
    CustomZonePanel& zones() const { return *page().ZonePanel(); }
    NumberPickPanel& pick() const { return *page().Pick(); }

    void Open() const { QTest::mouseClick(window_->PageOption(kConditionPage), Qt::LeftButton); }
    void OpenPage(int index) const {
        QTest::mouseClick(window_->PageOption(index), Qt::LeftButton);
    }
    void Click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    // On the option's mark: the blank beside a short caption takes no click.
    void Choose(QAbstractButton* option) const {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    void ChooseTab(int n) const { Click(editor().Tabs()->Tab(n)); }

    // Clicks into the box, which selects its text, and types over it.
    void Fill(BoundBox* box, const char* keys) const {
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClicks(box, keys);
    }
    void Apply(RangeMode mode, const char* lower, const char* upper) const {
        Fill(range().LowerBox(), lower);
        Fill(range().UpperBox(), upper);
        Click(range().ApplyButton(mode));
    }

    QString Line(int n) const { return list().Description(n)->text(); }
    void ClickZone(int number) const { Click(zones().ZoneButton(number)); }
    void ClickNumber(int number) const { Click(pick().NumberButton(number)); }

  private:
    frmMain* window_;
};

// A window started on a folder prepared with some draws, the condition page open.
class ConditionPageTest : public ::testing::Test {
  protected:
    TempFolder temp_;
    std::filesystem::path folder_ = temp_ / "data";
    std::unique_ptr<StartedWindow> started_;
    std::unique_ptr<ConditionPageDriver> page_;

    void Start(const std::vector<StoredDraw>& draws) {
        PrepareFolder(folder_, draws);
        Restart();
    }
    // Starts with the condition page open and the messages of the start forgotten.
    void StartOnPage(const std::vector<StoredDraw>& draws) {
        Start(draws);
        page_->Open();
        dialogs().shown.clear();
    }
    void Restart() {
        page_.reset();
        if (started_ && started_->window) started_->window->close();
        started_.reset();
        started_ = std::make_unique<StartedWindow>(folder_);
        ASSERT_NE(started_->window, nullptr);
        page_ = std::make_unique<ConditionPageDriver>(started_->window.get());
    }
    FakeDialogs& dialogs() { return started_->dialogs; }
    std::vector<std::string> Shown() { return dialogs().Texts(); }
    SQLite::Database& db() { return *started_->window->Connections().main; }
};

}  // namespace quorvex::testing
