#pragma once

#include <QByteArray>

#include <filesystem>
#include <optional>

namespace quorvex {

// The help document the program ships, written out into the data folder for the desktop's
// viewer under this name.
inline constexpr const char* kHelpFileName = "trelmoHelp.html";

// The shipped document's text.
QByteArray ShippedHelpDocument();

// The revision a help document declares, 0 when it declares none.
int HelpRevision(const QByteArray& html);

// The help document an installation of the program ships as a file: the one in the program's
// folder, else the one in the installed data folder that lies beside it (share/quorvex beside
// bin). Nothing when neither holds it; the program then writes its own copy out.
std::optional<std::filesystem::path> InstalledHelpDocument(
    const std::filesystem::path& programFolder);

// Writes the shipped help into the folder unless a document of the same or a later revision
// is there already. False when it cannot be written.
bool InstallHelpDocument(const std::filesystem::path& folder);

}  // namespace quorvex
