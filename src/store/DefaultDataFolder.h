#pragma once

#include <filesystem>

namespace quorvex {

// The per-user folder the window and the command-line program share unless --data-dir names
// another: the application data folder of "Quorvex" (~/.local/share/Quorvex).
std::filesystem::path DefaultDataFolder();

}  // namespace quorvex
