#pragma once

#include <QString>

#include <string>

namespace quorvex {

// A text of the core as a text box shows it: the core breaks lines with CR LF, the boxes
// break them at LF.
inline QString ForDisplay(const std::string& text) {
    return QString::fromStdString(text).remove(QLatin1Char('\r'));
}

}  // namespace quorvex
