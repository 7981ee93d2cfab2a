/*
 * Registers six CJK families as substitutes for the 宋体 name, so Qt uses whichever is installed,
 * then makes it the application's default font.
 */
#include "ui/AppFont.h"

#include <QApplication>
#include <QFont>

namespace quorvex {

void UseSongTiFont() {
    QFont::insertSubstitutions(
        kSongTi, {QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                  QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                  QStringLiteral("AR PL UMing CN"), QStringLiteral("Droid Sans Fallback")});
    QApplication::setFont(QFont(kSongTi, kSongTiPointSize));
}

}  // namespace quorvex
