#pragma once

#include <QByteArray>

#include <filesystem>

namespace quorvex {

// The help document the program ships, written out into the data folder for the desktop's
// viewer under this name.
inline constexpr const char* kHelpFileName = "trelmoHelp.html";

// The shipped document's text.
QByteArray ShippedHelpDocument();

// The revision a help document declares, 0 when it declares none.
int HelpRevision(const QByteArray& html);

// Writes the shipped help into the folder unless a document of the same or a later revision
// is there already. False when it cannot be written.
bool InstallHelpDocument(const std::filesystem::path& folder);

}  // namespace quorvex
