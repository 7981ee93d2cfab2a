#pragma once

#include <filesystem>
#include <memory>

#include "seams/Dialogs.h"
#include "store/DbFiles.h"
#include "ui/frmMain.h"

namespace quorvex {

class ShellOpener;

inline constexpr const char* kDamagedFileMessage = "文件已损坏无法加载,即将退出！";
inline constexpr const char* kInstanceLockFileName = "quorvex.lock";

// Gets the program ready on a data folder and shows the main window. Returns nullptr when
// the program has to end instead; the player has then been told why and nothing was written.
// BesideWindow leaves the check of the database's pages and the backup refresh to the
// window's BackgroundUpkeep; a damaged file it finds closes that window and starts again
// with the whole check before the window, which offers the backup as a start does.
std::unique_ptr<frmMain> StartQuorvex(const std::filesystem::path& dataFolder, Dialogs& dialogs,
                                      ShellOpener& shell,
                                      UpkeepTiming timing = UpkeepTiming::BesideWindow);

}  // namespace quorvex
