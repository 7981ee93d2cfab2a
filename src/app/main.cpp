#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <cstdlib>
#include <filesystem>

#include "store/DefaultDataFolder.h"
#include "ui/AppFont.h"
#include "ui/QtDialogs.h"
#include "ui/ShellOpener.h"
#include "ui/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex"));
    QApplication::setApplicationVersion(QStringLiteral("6.1"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder of the database and settings."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDir);
    parser.process(app);
    const std::filesystem::path folder =
        parser.isSet(dataDir)
            ? std::filesystem::path(QFile::encodeName(parser.value(dataDir)).toStdString())
            : quorvex::DefaultDataFolder();

    quorvex::UseSongTiFont();
    quorvex::QtDialogs dialogs;
    quorvex::DesktopShellOpener shell;
    const auto window = quorvex::StartQuorvex(folder, dialogs, shell);
    if (!window) return EXIT_FAILURE;
    return QApplication::exec();
}
