#include "ui/Startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "model/NumberZones.h"
#include "pipeline/ExportFolders.h"
#include "store/DataFolder.h"
#include "store/DataFolderLock.h"
#include "store/DbFiles.h"
#include "store/ReadOnlyData.h"
#include "store/Settings.h"
#include "store/UpkeepRecord.h"
#include "ui/CaptionSkin.h"
#include "ui/Product.h"
#include "ui/conditions/ConditionPage.h"
#include "ui/frminitapp.h"
#include "ui/history/HistoryPage.h"

namespace quorvex {
namespace {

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

// One attempt at the start. nullptr when another copy holds the folder (the player has been
// told). preparation tells how the database was taken.
std::unique_ptr<frmMain> StartOn(const DataPaths& paths, const Settings& settings, bool newFolder,
                                 Dialogs& dialogs, ShellOpener& shell, UpkeepTiming timing,
                                 DbPreparation& preparation) {
    std::unique_ptr<DataFolderLock> lock = LockDataFolder(paths);
    if (!lock) {
        dialogs.ShowMessage(settings.singleInstanceMessage, MessageIcon::None);
        return nullptr;
    }
    if (newFolder) InitialiseNewDataFolder(paths, settings);
    // Exports killed in an earlier session left hidden temporaries beside their targets.
    ExportFolders(paths.exportFolders).ClearLeftovers();

    auto window = std::make_unique<frmMain>(settings, paths, dialogs, shell, std::move(lock));
    PlaceMainWindow(*window);
    AttachCaptionSkin(*window);
    auto splash = std::make_unique<frminitapp>();
    splash->ShowNow();
    window->RegisterHelpFile();
    preparation = PrepareLotteryDbFile(paths, settings.missingDatabaseMessage, dialogs, timing);
    window->BuildConditionCatalogue();
    window->InitMainControls();
    window->LayoutMainWindow();
    window->OpenDataConnections();
    window->setWindowTitle(QString::fromStdString(kProductTitle + settings.captionSuffix));
    LoadNumberZones(*window->Connections().main, window->Zones());
    window->ConditionTab()->InitConditionPage();
    window->ShowStartPage();
    window->HistoryTab()->SelectMode(HistoryGridMode::Record);
    const std::optional<std::int64_t> damaged = window->HistoryTab()->OfferNextIssue();

    splash->hide();
    window->show();
    splash->close();
    // A damaged row is the player's to remove, so it is named over the history grid,
    // never taken for a damaged file.
    if (damaged) window->HistoryTab()->ReportDamagedIssue(*damaged);
    return window;
}

}  // namespace

std::unique_ptr<frmMain> StartQuorvex(const std::filesystem::path& dataFolder, Dialogs& dialogs,
                                      ShellOpener& shell, UpkeepTiming timing) {
    // Decided before the lock file is written into the folder.
    const bool newFolder = IsNewDataFolder(dataFolder);
    Settings settings = LoadSettings(dataFolder / kSettingsFileName);
    const DataPaths paths = DataPaths::In(dataFolder, settings);
    for (const bool firstAttempt : {true, false}) {
        DbPreparation preparation = DbPreparation::Upkept;
        try {
            // A failed attempt has taken its window, lock and connections with it.
            std::unique_ptr<frmMain> window =
                StartOn(paths, settings, newFolder && firstAttempt, dialogs, shell,
                        firstAttempt ? timing : UpkeepTiming::BeforeWindow, preparation);
            if (window && preparation == DbPreparation::Deferred) {
                window->RunUpkeepBeside([dataFolder, &dialogs, &shell](frmMain& damaged) {
                    damaged.CloseForRestart();
                    std::unique_ptr<frmMain> next =
                        StartQuorvex(dataFolder, dialogs, shell, UpkeepTiming::BeforeWindow);
                    if (!next) QCoreApplication::exit(EXIT_FAILURE);
                    damaged.HandOver(std::move(next));
                });
            }
            return window;
        } catch (const ReadOnlyData& readOnly) {
            dialogs.ShowMessage(readOnly.what(), MessageIcon::Error);
            return nullptr;
        } catch (const StartupAbort&) {
            break;  // it has shown its own reason already; the ending is told all the same
        } catch (...) {
        }
        // The record vouches for the files' times and header, and a damaged page leaves both
        // alone; a check of the tables alone does not read the pages either. The second
        // attempt checks every page before the window and offers the backup.
        if (!firstAttempt || preparation == DbPreparation::Upkept) break;
        try {
            ForgetUpkeep(paths);
        } catch (...) {
            break;  // kept, the record would be trusted again
        }
    }
    dialogs.ShowMessage(FullDiskAtStart(dataFolder, GetTempDirectory(), StartNeeds(paths))
                            .value_or(kDamagedFileMessage),
                        MessageIcon::Error);
    return nullptr;
}

}  // namespace quorvex
