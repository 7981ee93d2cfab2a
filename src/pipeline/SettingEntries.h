#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex {

// The lists the prize settings of quorvex.ini are written in: entries separated by commas,
// each a key and a value separated by a colon, either mark plain or full-width as a Chinese
// keyboard types it.

std::string_view TrimBlanks(std::string_view text);

// The entries between the commas, each without its blanks.
std::vector<std::string_view> SettingEntries(std::string_view text);

// The key and the value of an entry, each without its blanks; nullopt without a colon.
std::optional<std::pair<std::string_view, std::string_view>> SplitEntry(std::string_view entry);

}  // namespace quorvex
