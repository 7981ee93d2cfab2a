#pragma once

namespace quorvex {

// The product's title: the start of the main window's caption, the about page's title
// and the title of every message box that names no other.
inline constexpr const char* kProductTitle = "Quorvex V6.1";

}  // namespace quorvex
