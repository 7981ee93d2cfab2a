#include "ui/Startup.h"

#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "model/NumberZones.h"
#include "pipeline/ExportFolders.h"
#include "store/DataFolder.h"
#include "store/DbFiles.h"
#include "store/ReadOnlyData.h"
#include "store/Settings.h"
#include "ui/CaptionSkin.h"
#include "ui/Product.h"
#include "ui/conditions/ConditionPage.h"
#include "ui/frminitapp.h"
#include "ui/history/HistoryPage.h"

namespace quorvex {
namespace {

// Qt takes a lock for stale by the owner it names, so a lock that names none (its owner was
// killed between creating and writing it, or the disk was full) would shut the player out for
// good. A running owner keeps an flock on its lock file, which removeStaleLockFile respects,
// so such a lock is removed only when nobody holds it. The ".rmlock" keeps two copies that
// start together from both removing it, as Qt does for the locks it takes for stale itself.
bool TakeOverUnreadableLock(QLockFile& lock, const QString& lockFile) {
    if (lock.getLockInfo(nullptr, nullptr, nullptr)) return false;
    QLockFile removal(lockFile + ".rmlock");
    if (!removal.tryLock(0)) return false;
    if (lock.getLockInfo(nullptr, nullptr, nullptr)) return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

// A running copy keeps an flock on its lock file for its whole session.
bool HeldByRunningCopy(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // releases the flock if this took it
    return held;
}

// nullptr when another copy holds the folder; throws when the lock cannot be taken at all.
std::unique_ptr<QLockFile> LockDataFolder(const DataPaths& paths) {
    std::filesystem::create_directories(paths.folder);
    if (!IsWritableFolder(paths.folder)) ThrowReadOnlyFolder(paths.folder);
    const QString lockFile = QString::fromStdString(paths.lockFile.string());
    auto lock = std::make_unique<QLockFile>(lockFile);
    // The lock is held for the whole session, so only a dead owner makes it stale, never age.
    // Qt also takes a lock for stale when the process it names runs another program.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return lock;
    switch (lock->error()) {
        case QLockFile::LockFailedError:
            if (TakeOverUnreadableLock(*lock, lockFile)) return lock;
            // A lock nobody holds that still cannot be taken over: the disk had no room for
            // the new one, which is no other copy running.
            if (!HeldByRunningCopy(paths.lockFile) && !FolderHasRoom(paths.folder))
                ThrowFullDataFolder(paths.folder);
            return nullptr;
        case QLockFile::PermissionError:
            ThrowReadOnlyFolder(paths.folder);
        default:
            if (!FolderHasRoom(paths.folder)) ThrowFullDataFolder(paths.folder);
            throw std::runtime_error("cannot lock the data folder");
    }
}

// A start copies the database once into each folder (the backup refresh beside it, the
// compaction in the temporary folder, or the backup back when the database is missing); a
// megabyte more covers the lock, the journals and the scratch distribution database.
std::int64_t StartNeeds(const DataPaths& paths) {
    std::error_code error;
    std::int64_t largest = 0;
    for (const std::filesystem::path& file : {paths.database, paths.backup}) {
        const auto size = std::filesystem::file_size(file, error);
        if (!error) largest = std::max(largest, static_cast<std::int64_t>(size));
    }
    return largest + std::int64_t{1024 * 1024};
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
    // Decided before the lock file is written into the folder.
    const bool newFolder = IsNewDataFolder(dataFolder);
    Settings settings = LoadSettings(dataFolder / kSettingsFileName);
    const DataPaths paths = DataPaths::In(dataFolder, settings);
    try {
        std::unique_ptr<QLockFile> lock = LockDataFolder(paths);
        if (!lock) {
            dialogs.ShowMessage(settings.singleInstanceMessage, MessageIcon::None);
            return nullptr;
        }
        if (newFolder) InitialiseNewDataFolder(paths, settings);
        // Exports killed in an earlier session left hidden temporaries beside their targets.
        ExportFolders(paths.exportFolders).ClearLeftovers();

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
        const std::optional<std::int64_t> damaged = window->historyPage()->OfferNextIssue();

        splash->hide();
        window->show();
        splash->close();
        // A damaged row is the player's to remove, so it is named over the history grid,
        // never taken for a damaged file.
        if (damaged) window->historyPage()->ReportDamagedIssue(*damaged);
        return window;
    } catch (const ReadOnlyData& readOnly) {
        dialogs.ShowMessage(readOnly.what(), MessageIcon::Error);
        return nullptr;
    } catch (...) {
        // A StartupAbort has shown its own reason already; the ending is told all the same.
    }
    window.reset();  // its lock and connections go before the disks are looked at
    dialogs.ShowMessage(FullDiskAtStart(dataFolder, GetTempDirectory(), StartNeeds(paths))
                            .value_or(kDamagedFileMessage),
                        MessageIcon::Error);
    return nullptr;
}

}  // namespace quorvex
