#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../RecordingShell.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"
#include "ui/Startup.h"
#include "ui/frmMain.h"
#include "ui/tickets/TicketGrid.h"
#include "ui/tickets/TicketPage.h"

namespace quorvex::testing {

// Scripted dialogs that also remember the value each prompt offered and let a test act
// while a message is up.
class TicketDialogs final : public FakeDialogs {
  public:
    std::vector<std::string> offered;                // the initial value of every prompt, in order
    std::function<void(const std::string&)> onShow;  // a message or a question

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        if (onShow) onShow(text);
        FakeDialogs::ShowMessage(text, icon, title);
    }
    bool AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) override {
        if (onShow) onShow(text);
        return FakeDialogs::AskYesNo(text, icon, title);
    }
    std::optional<std::string> PromptText(const std::string& text, const std::string& title,
                                          const std::string& initial) override {
        offered.push_back(initial);
        return FakeDialogs::PromptText(text, title, initial);
    }
};

// A window started on a new data folder and showing the ticket page, worked by clicks.
class TicketPageTest : public ::testing::Test {
  protected:
    TempFolder temp_;
    TicketDialogs dialogs_;
    RecordingShell shell_;
    std::unique_ptr<frmMain> window_ = StartQuorvex(temp_ / "data", dialogs_, shell_);

    void SetUp() override {
        ASSERT_NE(window_, nullptr);
        QApplication::setActiveWindow(window_.get());
        QTest::mouseClick(window_->PageOption(kTicketPage), Qt::LeftButton);
        dialogs_.shown.clear();
    }

    TicketPage& page() const { return *window_->TicketTab(); }
    TicketGrid& grid() const { return *page().Grid(); }
    SQLite::Database& db() const { return *window_->Connections().main; }

    void Pick(const std::vector<int>& numbers, PickState state = PickState::Picked) {
        for (int n : numbers) window_->Pick().SetState(n, state);
    }
    void Press(PipelineButton button) {
        QTest::mouseClick(page().PipelineButton(static_cast<int>(button)), Qt::LeftButton);
    }
    // 初始化 of the issue from a pick of exactly these numbers.
    void Generate(IssueNo issue, const std::vector<int>& numbers) {
        window_->Pick() = PickPanel{};
        Pick(numbers);
        dialogs_.promptAnswers = {std::to_string(issue)};
        Press(PipelineButton::Generate);
    }

    int Rows() const { return grid().model()->rowCount(); }
    QString Text(int row, const char* column) const {
        const auto& model = grid().Rows();
        return model.index(row, model.ColumnIndex(QString::fromUtf8(column)))
            .data(Qt::DisplayRole)
            .toString();
    }
    std::vector<std::string> Messages() const { return dialogs_.Texts(); }

    void AddDraw(IssueNo issue, const std::array<int, 7>& basic, int special) {
        InsertDraw(db(), issue, basic, special);
    }

    // What a player sees of the page once an operation is over.
    void ExpectIdle() const {
        for (int i = 0; i < kPipelineButtonCount; ++i)
            EXPECT_TRUE(page().PipelineButton(i)->isEnabled()) << "button " << i;
        EXPECT_FALSE(page().StopButton()->isVisible());
        EXPECT_FALSE(page().Progress()->isVisible());
        EXPECT_EQ(page().TicketFrame()->title(), "");
        EXPECT_FALSE(window_->PipelineBusy());
        EXPECT_FALSE(window_->StopRequested());
    }
};

}  // namespace quorvex::testing

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}
