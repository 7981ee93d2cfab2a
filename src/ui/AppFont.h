#pragma once

#include <QString>

namespace quorvex {

// The font every text of the program asks for.
inline const QString kSongTi = QStringLiteral("宋体");
inline constexpr int kSongTiPointSize = 9;

// Maps "宋体" onto the CJK fonts a Linux desktop has and makes it the application's font.
// Call once, after the QApplication exists.
void UseSongTiFont();

}  // namespace quorvex
