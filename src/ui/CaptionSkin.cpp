/*
 * Gives a window a grey background, black text and the 宋体 font, which its children inherit unless
 * they set their own.
 */
#include "ui/CaptionSkin.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "ui/AppFont.h"

namespace quorvex {
namespace {

const QColor kSkinBackground(207, 203, 207);
const QColor kMenuText(0, 0, 0);

}  // namespace

void AttachCaptionSkin(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kSkinBackground);
    palette.setColor(QPalette::WindowText, kMenuText);
    window.setPalette(palette);
    // Needed for the Window colour to be painted behind the window at all.
    window.setAutoFillBackground(true);
    window.setFont(QFont(kSongTi, kSongTiPointSize));
}

}  // namespace quorvex
