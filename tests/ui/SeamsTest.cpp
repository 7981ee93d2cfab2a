/*
 * Tests the two Qt-backed seams the program uses to talk to the player and to pump events. The
 * QtDialogs tests open each kind of modal dialog for real. Because the dialog call blocks until
 * the dialog closes, WhenDialogOpens inspects and answers it from a zero-delay timer. The QtYield
 * tests post a queued call, check that Pump delivers it, and check that Pump reports a stop
 * requested on the step given to BeginStep.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

#include "ui/QtDialogs.h"
#include "ui/QtYield.h"

namespace quorvex {
namespace {

// Runs check on the modal dialog once it is up and closes it if the check did not, so a
// failing check never leaves the test waiting on a dialog.
void WhenDialogOpens(std::function<void(QWidget*)> check) {
    QTimer::singleShot(0, [check] {
        QWidget* dialog = QApplication::activeModalWidget();
        // No modal dialog is up yet, so the check is posted again and tried on the next turn of
        // the loop.
        if (!dialog) return WhenDialogOpens(check);
        check(dialog);
        if (dialog->isVisible()) dialog->close();
    });
}

TEST(QtDialogsTest, MessageShowsItsIconAndTheProductTitleUnlessNamed) {
    struct Case {
        MessageIcon icon;
        std::string title;
        QMessageBox::Icon shownIcon;
        QString shownTitle;
    };
    // An empty title gives the product title; only a title that is named is shown as given.
    const Case cases[] = {
        {MessageIcon::None, "", QMessageBox::NoIcon, "Quorvex V6.1"},
        {MessageIcon::Information, "", QMessageBox::Information, "Quorvex V6.1"},
        {MessageIcon::Warning, "", QMessageBox::Warning, "Quorvex V6.1"},
        {MessageIcon::Error, "开奖核对", QMessageBox::Critical, "开奖核对"},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        QMessageBox* seen = nullptr;
        QMessageBox::Icon icon{};
        QString title, text;
        WhenDialogOpens([&](QWidget* dialog) {
            seen = qobject_cast<QMessageBox*>(dialog);
            // A dialog of another kind leaves seen null, which the assertion after the call
            // reports.
            if (!seen) return;
            icon = seen->icon();
            title = seen->windowTitle();
            text = seen->text();
            // Clicking OK ends the dialog and lets ShowMessage return.
            seen->button(QMessageBox::Ok)->click();
        });
        dialogs.ShowMessage("数据已更新", c.icon, c.title);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(icon, c.shownIcon);
        EXPECT_EQ(title, c.shownTitle);
        EXPECT_EQ(text, "数据已更新");
    }
}

TEST(QtDialogsTest, QuestionsAnswerWithTheButtonPressed) {
    QtDialogs dialogs;
    for (const auto& [button, answer] :
         {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
        WhenDialogOpens([button](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) box->button(button)->click();
        });
        EXPECT_EQ(dialogs.AskYesNo("确定删除吗?"), answer);
    }
    WhenDialogOpens([](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) box->button(QMessageBox::Ok)->click();
    });
    EXPECT_TRUE(dialogs.AskOkCancel("继续吗?"));
}

// The texts of the dialog's push buttons, sorted: the order on screen is the platform's.
QStringList ButtonTexts(QWidget* dialog) {
    QStringList texts;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) texts << button->text();
    texts.sort();
    return texts;
}

TEST(QtDialogsTest, EveryDialogLabelsItsButtonsInChinese) {
    QtDialogs dialogs;
    const std::pair<std::function<void()>, QStringList> cases[] = {
        {[&] { dialogs.ShowMessage("数据已更新", MessageIcon::Information); }, {"确定"}},
        {[&] { dialogs.AskYesNo("确定删除吗?"); }, {"否", "是"}},
        {[&] { dialogs.AskOkCancel("继续吗?"); }, {"取消", "确定"}},
        {[&] { dialogs.PromptText("请输入期号"); }, {"取消", "确定"}},
    };
    for (const auto& [open, expected] : cases) {
        QStringList seen;
        // The check gives no answer: WhenDialogOpens closes the dialog after the buttons are read,
        // and the answer is never looked at.
        WhenDialogOpens([&seen](QWidget* dialog) {
            dialog->show();
            seen = ButtonTexts(dialog);
        });
        open();
        // The expected list is sorted too, so only the set of labels matters.
        QStringList sortedExpected = expected;
        sortedExpected.sort();
        EXPECT_EQ(seen, sortedExpected);
    }
}

TEST(QtDialogsTest, QuestionShowsTheIconAskedFor) {
    QtDialogs dialogs;
    // AskYesNo shows the icon it is given, while AskOkCancel, given none, shows the question icon.
    for (const auto& [icon, shown] :
         {std::pair{MessageIcon::Question, QMessageBox::Question},
          std::pair{MessageIcon::None, QMessageBox::NoIcon},
          std::pair{MessageIcon::Information, QMessageBox::Information}}) {
        QMessageBox::Icon seen{};
        WhenDialogOpens([&seen](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) seen = box->icon();
        });
        dialogs.AskYesNo("确定删除吗?", icon);
        EXPECT_EQ(seen, shown);
    }
    QMessageBox::Icon seen{};
    WhenDialogOpens([&seen](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) seen = box->icon();
    });
    dialogs.AskOkCancel("继续吗?");
    EXPECT_EQ(seen, QMessageBox::Question);
}

TEST(QtDialogsTest, PromptGivesTheTypedTextOrNothingWhenCancelled) {
    QtDialogs dialogs;
    WhenDialogOpens([](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        if (!input) return;
        // The third argument of PromptText is the text the input box starts with.
        EXPECT_EQ(input->textValue(), "2006042");
        input->setTextValue("2006043");
        input->accept();
    });
    EXPECT_EQ(dialogs.PromptText("请输入期号", "", "2006042"), "2006043");

    WhenDialogOpens([](QWidget* dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) input->reject();
    });
    // Cancelling gives no value at all rather than an empty string.
    EXPECT_EQ(dialogs.PromptText("请输入期号"), std::nullopt);
}

TEST(QtYieldTest, PumpsPendingEventsAndReportsTheStopRequest) {
    StepStop stopRequested;
    QtYield yield;
    // BeginStep ties what Pump reports to this stop flag.
    yield.BeginStep(stopRequested, nullptr);
    bool delivered = false;
    QMetaObject::invokeMethod(
        qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);

    // The first Pump runs the queued call and reports no stop, since none has been requested yet.
    EXPECT_FALSE(yield.Pump());
    EXPECT_TRUE(delivered);
    stopRequested.Request();
    EXPECT_TRUE(yield.Pump());
}

// A loop whose calls come slowly, run after one whose calls came quickly, still lets the
// window in within a few intervals: it does not wait out the quick loop's stride first.
TEST(QtYieldTest, ALoopAfterTheEventLoopRanDoesNotInheritTheStrideOfTheLoopBefore) {
    QtYield yield;
    // Two million quick calls give the yield a long stride between real event pumps.
    for (int i = 0; i < 2000000; ++i) yield.Pump();
    QCoreApplication::processEvents();  // the window's own loop between two steps

    bool delivered = false;
    QMetaObject::invokeMethod(
        qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    int calls = 0;
    // The cap of 1000 calls bounds the wait near a second, so a yield that never pumps fails
    // instead of hanging.
    while (!delivered && calls < 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        yield.Pump();
        ++calls;
    }
    EXPECT_TRUE(delivered);
    // An interval is 30 calls of a millisecond; the stride of the quick loop was thousands.
    EXPECT_LT(calls, 300);
}

}  // namespace
}  // namespace quorvex
