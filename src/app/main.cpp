/*
 * Starts the desktop program. It sets the application's name, version, translations, desktop entry
 * and window icon, then reads an optional --data-dir, falling back to DefaultDataFolder. It hands
 * the folder, the Qt dialogs and the shell opener to StartQuorvex. It exits with failure when no
 * window comes back; otherwise it runs the event loop until that loop ends.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>

#include "store/DefaultDataFolder.h"
#include "ui/AppFont.h"
#include "ui/QtDialogs.h"
#include "ui/QtTranslation.h"
#include "ui/ShellOpener.h"
#include "ui/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
    // A local of main, so the translation object lives until main returns, past the event loop.
    const quorvex::QtTranslation qtTexts(QLocale::system());
    // Ties the windows to the desktop entry quorvex.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvex"));
    QIcon icon;
    // Each size is its own resource file, so the icon has a fitting image at small and large sizes
    // alike.
    for (int size : {16, 32, 48, 256}) icon.addFile(QStringLiteral(":/icon/%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder of the database and settings."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDir);
    // QCommandLineParser::process answers --help and --version itself and exits, and it also exits
    // on options it does not know.
    parser.process(app);
    const std::filesystem::path folder =
        parser.isSet(dataDir)
            ? std::filesystem::path(QFile::encodeName(parser.value(dataDir)).toStdString())
            : quorvex::DefaultDataFolder();

    quorvex::UseSongTiFont();
    quorvex::QtDialogs dialogs;
    quorvex::DesktopShellOpener shell;
    // Held until main returns, so the window lives through exec.
    const auto window = quorvex::StartQuorvex(folder, dialogs, shell);
    if (!window) return EXIT_FAILURE;
    return QApplication::exec();
}
