#pragma once

#include <string>

namespace quorvex::cli {

// The window's texts point at its buttons, pages and boxes ("请先'初始化'！"); on the command
// line the same texts name the command or argument that does it instead. Anything else is
// returned as it is.
std::string CommandLineWords(std::string text);

}  // namespace quorvex::cli
