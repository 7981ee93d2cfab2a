#pragma once

#include <QPixmap>

namespace quorvex {

// The picture of the navigation button of a page (0..6), painted in code.
QPixmap PaintNavigationIcon(int page);

}  // namespace quorvex
