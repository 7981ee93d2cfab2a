#pragma once

#include <filesystem>
#include <memory>

#include "seams/Dialogs.h"
#include "ui/frmMain.h"

namespace quorvex {

class ShellOpener;

inline constexpr const char* kDamagedFileMessage = "文件已损坏无法加载,即将退出！";
inline constexpr const char* kInstanceLockFileName = "quorvex.lock";

// Gets the program ready on a data folder and shows the main window. Returns nullptr when
// the program has to end instead; the player has then been told why and nothing was written.
std::unique_ptr<frmMain> StartQuorvex(const std::filesystem::path& dataFolder, Dialogs& dialogs,
                                      ShellOpener& shell);

}  // namespace quorvex
