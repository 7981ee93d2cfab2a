/*
 * Tests how a requested shell operation becomes a command, and how a named program is launched.
 * ShellCommandFor maps an open request to a URL for the default program. It maps any other
 * operation to a program launch with the target as its argument and the given working folder. The
 * second test launches a real script through DesktopShellOpener and reads back what it saw.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "ui/ShellOpener.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(ShellOpenerTest, OpenGoesToTheDefaultProgramAndAnyOtherOperationNamesTheProgram) {
    const QString folder = QStringLiteral("/opt/quorvex/bin");
    struct Case {
        QString operation;
        QString target;
        ShellCommand expected;
    };
    // An empty operation and a padded, capitalised "open" also go by URL; a relative target
    // resolves against the working folder, so news.html becomes a file under /opt/quorvex/bin.
    const Case cases[] = {
        {"open", "http://www.quorvex.com/news.html", QUrl("http://www.quorvex.com/news.html")},
        {"", "/home/me/trelmoHelp.html", QUrl("file:///home/me/trelmoHelp.html")},
        {" Open ", "news.html", QUrl("file:///opt/quorvex/bin/news.html")},
        {"chromium", "http://www.quorvex.com/news.html",
         ProgramLaunch{"chromium", {"http://www.quorvex.com/news.html"}, folder}},
        // The whole operation is the program and the whole target its one argument.
        {" /opt/my viewer/view ", "news page; rm -rf ~.html",
         ProgramLaunch{"/opt/my viewer/view", {"news page; rm -rf ~.html"}, folder}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShellCommandFor(c.operation, c.target, folder), c.expected)
            << c.operation.toStdString() << " " << c.target.toStdString();
    }
}

TEST(ShellOpenerTest, NamedProgramRunsInTheWorkingFolderWithTheTargetAsItsOnlyArgument) {
    TempFolder temp;
    const fs::path viewer = temp / "viewer";
    const fs::path seen = temp / "seen";
    // Tells where it ran and what it was given; the rename shows the whole text at once.
    WriteBytes(viewer, "#!/bin/sh\npwd > \"" + seen.string() +
                           ".part\"\nprintf '%s\\n' \"$#\" \"$1\" >> \"" + seen.string() +
                           ".part\"\nmv \"" + seen.string() + ".part\" \"" + seen.string() +
                           "\"\n");
    // The script must be executable to be run as the program itself.
    fs::permissions(viewer, fs::perms::owner_exec, fs::perm_options::add);
    fs::create_directory(temp / "work");
    // Spaces, a semicolon and $( ) in the target would run commands if a shell parsed it; the
    // target must arrive as one literal argument.
    const std::string target = "新闻 page; touch pwned $(touch pwned2).html";

    DesktopShellOpener().Open(QString::fromStdString(viewer.string()),
                              QString::fromStdString(target),
                              QString::fromStdString((temp / "work").string()));

    // The program runs apart from the test, so the result file is waited for, for up to ten
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(seen); }, 10000));
    // The script writes its working folder, then the argument count 1, then the target unchanged.
    EXPECT_EQ(ReadBytes(seen), (temp / "work").string() + "\n1\n" + target + "\n");
    EXPECT_FALSE(fs::exists(temp / "work" / "pwned"));
    EXPECT_FALSE(fs::exists(temp / "work" / "pwned2"));
}

}  // namespace
}  // namespace quorvex
