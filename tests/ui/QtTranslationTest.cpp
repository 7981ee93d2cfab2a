/*
 * Checks that building a QtTranslation for a locale changes the texts Qt's own widgets show. The
 * texts checked are the buttons of a standard button box, the first line of a line edit's context
 * menu, and the labels and buttons of a save dialog. Each locale case names the texts it expects,
 * and every locale but German expects the program's Chinese.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <ostream>

#include "ui/QtTranslation.h"

namespace quorvex {
namespace {

struct LocaleCase {
    const char* name;
    QLocale locale;
    QString save;
    QString cancel;
    QString undo;  // the first line of a text box's context menu
};

// Lets googletest print a failing case by its name instead of as raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

class QtTranslationTest : public ::testing::TestWithParam<LocaleCase> {};

// The lines of the menu a right click on the box opens.
QStringList ContextMenuLines(QLineEdit& box) {
    // A mouse-reason context menu event at the box's centre, with that point also mapped to screen
    // coordinates, stands for a right click.
    const QPoint at = box.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
    QApplication::sendEvent(&box, &click);
    // The menu is looked for as the active popup once the event has been handled; with no popup,
    // no lines come back.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return {};
    QStringList lines;
    // A line's text is followed by its shortcut, after a tab.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) lines << action->text().section(QLatin1Char('\t'), 0, 0);
    // Closing the menu keeps it from staying open into the next case.
    menu->close();
    return lines;
}

TEST_P(QtTranslationTest, StandardButtonsAndContextMenusSpeakTheChosenLanguage) {
    const LocaleCase& c = GetParam();
    const QtTranslation translation(c.locale);

    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // Texts are compared as std::string so that a mismatch prints readably.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().toStdString(), c.save.toStdString());
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(),
              c.cancel.toStdString());

    QLineEdit box;
    box.setText(QStringLiteral("2006042"));
    box.show();
    const QStringList lines = ContextMenuLines(box);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front().toStdString(), c.undo.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Locales, QtTranslationTest,
    ::testing::Values(
        // Qt's texts are English already: the program's Chinese takes their place.
        LocaleCase{"English", QLocale(QLocale::English, QLocale::UnitedStates), "保存", "取消",
                   "撤消(&U)"},
        LocaleCase{"C", QLocale::c(), "保存", "取消", "撤消(&U)"},
        // Qt has no Swahili texts.
        LocaleCase{"Swahili", QLocale(QLocale::Swahili, QLocale::Kenya), "保存", "取消",
                   "撤消(&U)"},
        LocaleCase{"Chinese", QLocale(QLocale::Chinese, QLocale::China), "保存", "取消",
                   "撤消(&U)"},
        LocaleCase{"German", QLocale(QLocale::German, QLocale::Germany), "Speichern", "Abbrechen",
                   "&Rückgängig"}),
    [](const ::testing::TestParamInfo<LocaleCase>& c) { return std::string(c.param.name); });

TEST(QtTranslationTest, TheSaveDialogOfTheExportIsChinese) {
    const QtTranslation translation(QLocale(QLocale::English, QLocale::UnitedStates));
    QFileDialog dialog(nullptr, QStringLiteral("导出..."), QDir::tempPath(),
                       QStringLiteral("Excel 工作簿 (*.xlsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    // The zero-delay timer fires only once exec has started the dialog's own event loop, so the
    // dialog's widgets exist by then; rejecting the dialog lets exec return.
    QTimer::singleShot(0, &dialog, [&] {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            texts << button->text();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(texts.contains(QStringLiteral("查找范围："))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join('|').toStdString();
}

}  // namespace
}  // namespace quorvex
