/*
 * Drives the tools page's history-file section from start to finish. Each test writes a file that
 * the replaced open dialog will return and queues an answer for the modal import preview. It then
 * clicks the section's button or triggers the grid's action, and checks what the preview showed,
 * the dialogs the fixture recorded and the history rows left afterwards. AnswerPreview must be
 * called before the click, because the click blocks inside the preview's modal loop and only the
 * queued timer can read and close it. seen_ holds what that timer read. The export test replaces
 * the section's save chooser in the same way.
 */
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <fstream>
#include <string>

#include "../history/HistoryPageDriver.h"
#include "ui/history/HistoryImportPreview.h"
#include "ui/tools/HistoryFileSection.h"
#include "ui/tools/ToolsPage.h"

namespace quorvex::testing {
namespace {

// What the player saw in the preview before answering it.
struct PreviewSeen {
    QString summary;
    QStringList skipped;
    bool importEnabled = false;
};

class HistoryFileSectionTest : public StartedHistoryPageTest {
  protected:
    HistoryFileSection& section() const { return *started_.window->ToolsTab()->HistoryFile(); }

    // The file the open dialog will give, holding text.
    void ChooseFileHolding(const std::string& text) {
        // Binary mode hands the bytes to the importer exactly as given, with no line-end
        // translation; every call overwrites the same path.
        const auto file = temp_ / "历史.csv";
        std::ofstream(file, std::ios::binary) << text;
        // The page calls this chooser in place of the open-file dialog and gets the path straight
        // back, so no window appears.
        page_.page().SetImportFileChooser([file](QWidget*) { return file; });
    }

    // Answers the preview once it is up, with "导入" or "取消".
    void AnswerPreview(bool import) {
        // A zero-delay timer runs only when an event loop next turns. The first loop to turn is
        // the preview's modal loop, started by the later click, so this must be queued before that
        // click.
        QTimer::singleShot(0, [this, import] {
            auto* preview = qobject_cast<HistoryImportPreview*>(QApplication::activeModalWidget());
            if (!preview) return ADD_FAILURE() << "no preview is up";
            seen_.summary = preview->Summary()->text();
            // This appends rather than replaces, which is why the mostly-bad-lines test resets
            // seen_ after each pass.
            for (int row = 0; row < preview->SkippedLines()->count(); ++row)
                seen_.skipped << preview->SkippedLines()->item(row)->text();
            seen_.importEnabled = preview->ImportButton()->isEnabled();
            // A disabled "导入" takes no click; the player then cancels.
            const bool importing = import && preview->ImportButton()->isEnabled();
            QTest::mouseClick(importing ? preview->ImportButton() : preview->CancelButton(),
                              Qt::LeftButton);
        });
    }

    void ClickImport() {
        started_.window->SwitchPage(kToolsPage);
        // Puts the section's tab in front before the click, so the button is reached as the player
        // would reach it.
        started_.window->ToolsTab()->Sections()->setCurrentWidget(&section());
        QTest::mouseClick(section().ImportButton(), Qt::LeftButton);
    }

    // Filled by the AnswerPreview timer; it keeps its defaults if no preview came up.
    PreviewSeen seen_;
};

TEST_F(HistoryFileSectionTest, IsATabOfTheToolsPageWithItsButton) {
    QTabWidget* sections = started_.window->ToolsTab()->Sections();
    EXPECT_EQ(sections->tabText(sections->indexOf(&section())), "历史数据文件");
    EXPECT_EQ(section().ImportButton()->text(), "导入历史数据...");
    // The page's import action carries the same label as the section's button.
    EXPECT_EQ(page_.page().ImportHistoryAction()->text(), "导入历史数据...");
    EXPECT_TRUE(page_.grid().actions().contains(page_.page().ImportHistoryAction()));
}

TEST_F(HistoryFileSectionTest, ShowsThePreviewAndStoresTheGoodLines) {
    // 2006042 is stored first, so the file's copy of it counts as the same draw, and 2006041 lands
    // before it.
    page_.TypeDraw(kDraw2006042);
    page_.Press(HistoryPage::kManualUpdate);
    ChooseFileHolding(
        "期号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号\n"
        "2006041,01,02,03,04,05,06,07,08\n"
        "2006042,03,08,15,21,26,30,35,12\n"
        "2006043,09,10,11,12,13,14,15,36\n"
        "2006044,09,10,11,12,13,14,15,16\n");
    AnswerPreview(true);

    ClickImport();

    EXPECT_TRUE(seen_.importEnabled);
    EXPECT_TRUE(seen_.summary.contains("新增 2 期")) << seen_.summary.toStdString();
    EXPECT_TRUE(seen_.summary.contains("修改 0 期")) << seen_.summary.toStdString();
    EXPECT_TRUE(seen_.summary.contains("相同 1 期")) << seen_.summary.toStdString();
    EXPECT_TRUE(seen_.summary.contains("跳过 1 行")) << seen_.summary.toStdString();
    EXPECT_EQ(seen_.skipped, QStringList{"第4行：特别号“36”不在1到35之间"});
    EXPECT_TRUE(seen_.summary.contains("导入后缺少第 2006043 期的开奖数据"))
        << seen_.summary.toStdString();
    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    // The "其后1期" recounted is the stored 2006042, which now has 2006041 before it.
    EXPECT_EQ(started_.dialogs.shown[0].text,
              "已导入历史数据：新增2期,修改0期,其后1期的统计已重新计算。"
              "导入后历史数据缺少第 2006043 期的开奖数据,请核对。");
    EXPECT_EQ(started_.dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_FALSE(section().Progress()->isVisible());
    EXPECT_TRUE(section().ImportButton()->isEnabled());
    // Three rows are expected: 2006041, 2006042 and 2006044. The next issue offered is one past
    // the last of them.
    ASSERT_EQ(page_.Rows(), 3);
    EXPECT_EQ(page_.Text(0, "总期数"), "2006041");
    EXPECT_EQ(page_.LastIssueShown(), "2006044");
    EXPECT_EQ(page_.box(0).text(), "2006045");
}

TEST_F(HistoryFileSectionTest, CancellingThePreviewStoresNothing) {
    ChooseFileHolding("2006041,01,02,03,04,05,06,07,08\n");
    AnswerPreview(false);

    ClickImport();

    EXPECT_TRUE(seen_.summary.contains("新增 1 期")) << seen_.summary.toStdString();
    EXPECT_TRUE(started_.dialogs.shown.empty());
    EXPECT_EQ(page_.Rows(), 0);
}

TEST_F(HistoryFileSectionTest, AFailedStoreIsToldAndChangesNothing) {
    page_.TypeDraw(kDraw2006042);
    page_.Press(HistoryPage::kManualUpdate);
    // The trigger refuses only 2006044, which comes after 2006043 in the file. The single row left
    // afterwards shows the whole import was undone, not just the refused draw.
    started_.window->Connections().main->exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON 历史记录 WHEN NEW.总期数=2006044 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ChooseFileHolding("2006043,01,02,03,04,05,06,07,08\n2006044,09,10,11,12,13,14,15,16\n");
    AnswerPreview(true);

    ClickImport();

    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text,
              "导入失败,历史数据没有改变。第2006044期未能保存。原因：refused");
    EXPECT_EQ(started_.dialogs.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(page_.Rows(), 1);
    // The next issue offered stays one past the stored 2006042, so 2006043 was not kept either.
    EXPECT_EQ(page_.box(0).text(), "2006043");
}

TEST_F(HistoryFileSectionTest, TheGridEntryImportsTooAndAFileWithNothingNewCannotBeImported) {
    page_.TypeDraw(kDraw2006042);
    page_.Press(HistoryPage::kManualUpdate);
    // The same draw, separated by spaces, matches the stored 2006042. Nothing is new or changed,
    // so the preview's import button is disabled and AnswerPreview presses cancel.
    ChooseFileHolding("2006042 03 08 15 21 26 30 35 12\n");
    AnswerPreview(true);

    // Starts the import from the grid's action rather than from the section's button.
    page_.page().ImportHistoryAction()->trigger();

    EXPECT_FALSE(seen_.importEnabled);
    EXPECT_TRUE(seen_.summary.contains("文件中没有新的或改动的开奖数据"))
        << seen_.summary.toStdString();
    EXPECT_TRUE(started_.dialogs.shown.empty());
    EXPECT_EQ(page_.Rows(), 1);
}

TEST_F(HistoryFileSectionTest, AFileOfMostlyBadLinesIsStoredOnlyWhenThePlayerSaysYes) {
    // Only the first line reads as a draw: the second repeats 07 as its special and the third has
    // an eight-digit issue. With 2 bad lines outnumbering 1 draw, a yes/no question follows the
    // preview.
    ChooseFileHolding(
        "2006041,01,02,03,04,05,06,07,08\n"
        "2006042,01,02,03,04,05,06,07,07\n"
        "20060430,01,02,03,04,05,06,07,08\n");
    const std::string question =
        "文件中有 2 行有误,多于能读出的 1 期开奖数据,可能不是开奖历史数据,确定仍要导入吗？";

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        started_.dialogs.shown.clear();
        // The recorded answer goes to that question. With no, the question is the only dialog and
        // nothing is stored; with yes, the result message follows as a second dialog.
        started_.dialogs.answers = {yes};
        AnswerPreview(true);

        ClickImport();

        EXPECT_TRUE(seen_.importEnabled);
        EXPECT_TRUE(seen_.summary.contains("多于能读出的 1 期开奖数据"))
            << seen_.summary.toStdString();
        EXPECT_EQ(seen_.skipped.size(), 2);
        ASSERT_FALSE(started_.dialogs.shown.empty());
        EXPECT_EQ(started_.dialogs.shown[0].text, question);
        EXPECT_EQ(started_.dialogs.shown.size(), yes ? 2u : 1u);
        EXPECT_EQ(page_.Rows(), yes ? 1 : 0);
        // AnswerPreview appends skipped lines, so without this reset the yes pass would see four.
        seen_ = {};
    }
}

TEST_F(HistoryFileSectionTest, AFileThatIsNoTextIsRefusedWithoutAPreview) {
    // The start of a program, then a line that would be a draw in a text.
    ChooseFileHolding(std::string{'\x7F', 'E', 'L', 'F', '\x02', '\x01', '\x01', '\0', '\0'} +
                      "2006041 1 2 3 4 5 6 7 8\n");

    // No preview answer is queued, because the file is expected to be refused before any preview
    // opens.
    ClickImport();

    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text,
              "无法导入历史数据文件：文件不是文本文件(可能是程序、图片或其它二进制文件),"
              "不是开奖历史数据。");
    EXPECT_EQ(started_.dialogs.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(page_.Rows(), 0);
}

TEST_F(HistoryFileSectionTest, ExportWritesTheStoredDrawsOrNamesAWrongFileType) {
    // The seven main numbers of 2024002 sum to 3+11+17+22+28+31+35 = 147, the value the export is
    // expected to write after the special 9.
    ChooseFileHolding("2024001,1,2,3,4,5,6,7,8\n2024002,3,11,17,22,28,31,35,9\n");
    AnswerPreview(true);
    ClickImport();
    // Cleared so the import's own message does not count against the export's.
    started_.dialogs.shown.clear();

    const auto csv = temp_ / "导出.csv";
    section().SetExportFileChooser([csv](QWidget*) { return csv; });
    QTest::mouseClick(section().ExportButton(), Qt::LeftButton);
    std::ifstream in(csv, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The export must start with the UTF-8 byte-order mark and the header's first column, and its
    // rows end in CRLF.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF总期数,")) << bytes;
    EXPECT_NE(bytes.find("\r\n2024002,3,11,17,22,28,31,35,9,147,"), std::string::npos) << bytes;
    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text, "已导出 2 期开奖数据到“" + csv.string() + "”。");

    started_.dialogs.shown.clear();
    const auto text = temp_ / "导出.txt";
    section().SetExportFileChooser([text](QWidget*) { return text; });
    QTest::mouseClick(section().ExportButton(), Qt::LeftButton);
    // A name ending in .txt is refused before anything is written.
    EXPECT_FALSE(std::filesystem::exists(text));
    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text,
              "“" + text.string() + "”不是CSV文件或Excel工作簿！文件名应以 .csv 或 .xlsx 结尾。");
}

}  // namespace
}  // namespace quorvex::testing
