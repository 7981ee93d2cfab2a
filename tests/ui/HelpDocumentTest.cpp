/*
 * Tests the shipped help page. One test checks that it names every page and button. Others check
 * how InstallHelpDocument decides, from the revision, whether to write or keep a file, and where
 * InstalledHelpDocument looks for one. The link tests start the whole program with FakeDialogs and
 * RecordingShell, so an opened document appears as a recorded request and nothing is launched.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <optional>

#include "RecordingShell.h"
#include "store/Settings.h"
#include "support/FakeDialogs.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "ui/PictureButton.h"
#include "ui/Startup.h"
#include "ui/frmMain.h"
#include "ui/help/HelpDocument.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::ReadBytes;
using testing::RecordingShell;
using testing::TempFolder;
using testing::WriteBytes;

TEST(HelpDocumentTest, ShippedHelpCoversEveryPageAndButton) {
    const QString help = QString::fromUtf8(ShippedHelpDocument());
    // The older and newer cases below only differ from the same case when the revision is
    // positive.
    ASSERT_GT(HelpRevision(ShippedHelpDocument()), 0);
    for (const char* topic :
         {"历史数据",   "手工更新", "自动更新", "记录模式",   "图表模式", "数据图表", "遗漏分析",
          "号码冷热度", "过滤条件", "选取胆码", "自定义区间", "重设",     "修改条件", "增加条件",
          "保七型",     "保四型",   "投注号码", "初始化...",  "过滤缩水", "精选号码", "导出...",
          "删除",       "开奖核对", "停止",     "最新消息",   "其它工具", "F1"}) {
        // Each missing topic is reported by name.
        EXPECT_TRUE(help.contains(QString::fromUtf8(topic))) << topic;
    }
}

TEST(HelpDocumentTest, WrittenWhenMissingOrOlderAndKeptOtherwise) {
    const QByteArray shipped = ShippedHelpDocument();
    const int revision = HelpRevision(shipped);
    struct Case {
        const char* name;
        std::string present;  // empty: no file there
        bool replaced;
    };
    // A file that carries this tag is judged by the number it holds.
    const std::string meta = R"(<meta name="quorvex-help-revision" content=")";
    // Older files and files without a revision are replaced with the shipped bytes. Files of the
    // same or a newer revision are kept byte for byte.
    const Case cases[] = {
        {"missing", "", true},
        {"older", meta + std::to_string(revision - 1) + R"(">old)", true},
        {"without revision", "<html>a page of the player's own</html>", true},
        {"same", meta + std::to_string(revision) + R"(">same)", false},
        {"newer", meta + std::to_string(revision + 1) + R"(">newer)", false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so no case sees a file left by an earlier one.
        TempFolder folder;
        const fs::path file = folder / kHelpFileName;
        if (!c.present.empty()) WriteBytes(file, c.present);

        // Install reports success whether it wrote the file or kept it.
        EXPECT_TRUE(InstallHelpDocument(folder.path())) << c.name;
        EXPECT_EQ(ReadBytes(file), c.replaced ? shipped.toStdString() : c.present) << c.name;
    }
}

TEST(HelpDocumentTest, UnwritableFolderIsReportedAndLeftAsItIs) {
    TempFolder folder;
    // The missing folder is reported, and it is not created.
    EXPECT_FALSE(InstallHelpDocument(folder / "no such folder"));
    EXPECT_FALSE(fs::exists(folder / "no such folder"));
}

TEST(HelpDocumentTest, InstalledDocumentIsTheProgramFoldersOrElseTheInstalledDataFolders) {
    struct Case {
        const char* name;
        std::vector<std::string> present;  // under an installation's prefix
        std::optional<std::string> found;
    };
    // When both files exist, the one in the program folder wins. A directory with the document's
    // name does not count as the document.
    const Case cases[] = {
        {"neither", {}, std::nullopt},
        {"program folder", {"bin/trelmoHelp.html"}, "bin/trelmoHelp.html"},
        {"data folder", {"share/quorvex/trelmoHelp.html"}, "share/quorvex/trelmoHelp.html"},
        {"both", {"share/quorvex/trelmoHelp.html", "bin/trelmoHelp.html"}, "bin/trelmoHelp.html"},
        {"a folder of that name", {"bin/trelmoHelp.html/index.html"}, std::nullopt},
    };
    for (const Case& c : cases) {
        TempFolder prefix;
        // bin is always created because it is the program folder passed in. The data folder is
        // looked for at share/quorvex under the same prefix.
        fs::create_directories(prefix / "bin");
        for (const std::string& file : c.present) {
            fs::create_directories((prefix / file).parent_path());
            WriteBytes(prefix / file, "<html></html>");
        }
        const std::optional<fs::path> found = InstalledHelpDocument(prefix / "bin");
        EXPECT_EQ(found, c.found ? std::optional(prefix / *c.found) : std::nullopt) << c.name;
    }
}

class HelpLinkTest : public ::testing::Test {
  protected:
    TempFolder temp_;
    const fs::path folder_ = temp_ / "data";
    FakeDialogs dialogs_;
    RecordingShell shell_;
};

TEST_F(HelpLinkTest, LinkAndF1WriteTheHelpOutAndOpenIt) {
    const auto window = StartQuorvex(folder_, dialogs_, shell_);
    ASSERT_NE(window, nullptr);
    // The window is made active so that the F1 click below is handled in it.
    QApplication::setActiveWindow(window.get());
    // The tests' program folder holds no help document, so the written copy is opened.
    const QString file = QString::fromStdString((folder_ / "trelmoHelp.html").string());
    // The expected request is the open operation on the written copy, run from the program folder.
    const RecordingShell::Request open{"open", file, QApplication::applicationDirPath()};

    QTest::mouseClick(window->NavigationButton(kAboutPage), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QLabel*>("LabelHelp"), Qt::LeftButton);
    EXPECT_EQ(shell_.requests, std::vector{open});
    EXPECT_EQ(ReadBytes(folder_ / "trelmoHelp.html"), ShippedHelpDocument().toStdString());

    QTest::keyClick(window.get(), Qt::Key_F1);
    // F1 repeats exactly the same request as the link.
    EXPECT_EQ(shell_.requests, std::vector(2, open));
    // No dialog appeared, so neither writing the file nor opening it reported a problem.
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(HelpLinkTest, HelpAndNewsUseTheOperationsOfTheSettings) {
    // The first start creates the folder and its settings file, and the changed settings are
    // written back before the second start reads them.
    ASSERT_NE(StartQuorvex(folder_, dialogs_, shell_), nullptr);  // sets the folder up
    Settings settings = LoadSettings(folder_ / kSettingsFileName);
    settings.helpOperation = "/usr/bin/okular";
    settings.newsOperation = "chromium";
    settings.newsTarget = "news.html";
    WriteSettings(settings, folder_ / kSettingsFileName);

    const auto window = StartQuorvex(folder_, dialogs_, shell_);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->NavigationButton(kNewsPage), Qt::LeftButton);
    QTest::mouseClick(window->NavigationButton(kAboutPage), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QLabel*>("LabelHelp"), Qt::LeftButton);

    const QString programFolder = QApplication::applicationDirPath();
    // The requests are expected in click order: the news page first, then the help link.
    const std::vector<RecordingShell::Request> expected{
        {"chromium", "news.html", programFolder},
        {"/usr/bin/okular", QString::fromStdString((folder_ / "trelmoHelp.html").string()),
         programFolder}};
    EXPECT_EQ(shell_.requests, expected);
}

}  // namespace
}  // namespace quorvex
