#pragma once

class QWidget;

namespace quorvex {

// The main window's skin: its background (shared with the menu area) and the caption and
// menu font. The window keeps the desktop's own title bar, whose colours are the desktop's.
void AttachCaptionSkin(QWidget& window);

}  // namespace quorvex
