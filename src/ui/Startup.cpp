#include "ui/Startup.h"

#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>

#include <stdexcept>

#include "model/NumberZones.h"
#include "store/DataFolder.h"
#include "store/DbFiles.h"
#include "store/Settings.h"
#include "ui/CaptionSkin.h"
#include "ui/Product.h"
#include "ui/conditions/ConditionPage.h"
#include "ui/frminitapp.h"
#include "ui/history/HistoryPage.h"

namespace quorvex {
namespace {

// nullptr when another copy holds the folder; throws when the lock cannot be taken at all.
std::unique_ptr<QLockFile> LockDataFolder(const DataPaths& paths) {
    std::filesystem::create_directories(paths.folder);
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(paths.lockFile.string()));
    // The lock is held for the whole session, so only a dead owner makes it stale, never age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return lock;
    if (lock->error() == QLockFile::LockFailedError) return nullptr;
    throw std::runtime_error("cannot lock the data folder");
}

void PlaceMainWindow(frmMain& window) {
    window.setGeometry(StartupWindowGeometry(QGuiApplication::primaryScreen()->geometry()));
    window.setWindowState(Qt::WindowMaximized);
}

}  // namespace

std::unique_ptr<frmMain> StartQuorvex(const std::filesystem::path& dataFolder, Dialogs& dialogs,
                                      ShellOpener& shell) {
    std::unique_ptr<frmMain> window;
    std::unique_ptr<frminitapp> splash;
    try {
        // Decided before the lock file is written into the folder.
        const bool newFolder = IsNewDataFolder(dataFolder);
        Settings settings = LoadSettings(dataFolder / kSettingsFileName);
        DataPaths paths = DataPaths::In(dataFolder, settings);

        std::unique_ptr<QLockFile> lock = LockDataFolder(paths);
        if (!lock) {
            dialogs.ShowMessage(settings.singleInstanceMessage, MessageIcon::None);
            return nullptr;
        }
        if (newFolder) InitialiseNewDataFolder(paths, settings);

        window = std::make_unique<frmMain>(settings, paths, dialogs, shell, std::move(lock));
        PlaceMainWindow(*window);
        AttachCaptionSkin(*window);
        splash = std::make_unique<frminitapp>();
        splash->ShowNow();
        window->RegisterHelpFile();
        PrepareLotteryDbFile(paths, settings.missingDatabaseMessage, dialogs);
        window->BuildConditionCatalogue();
        window->InitMainControls();
        window->LayoutMainWindow();
        window->OpenDataConnections();
        window->setWindowTitle(QString::fromStdString(kProductTitle + settings.captionSuffix));
        LoadNumberZones(*window->Connections().main, window->Zones());
        window->conditionPage()->InitConditionPage();
        window->ShowStartPage();
        window->historyPage()->SelectMode(HistoryGridMode::Record);
        window->historyPage()->OfferNextIssue();

        splash->hide();
        window->show();
        splash->close();
        return window;
    } catch (...) {
        // A StartupAbort has shown its own reason already; the ending is told all the same.
    }
    dialogs.ShowMessage(kDamagedFileMessage, MessageIcon::Error);
    return nullptr;
}

}  // namespace quorvex
