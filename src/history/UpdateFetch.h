#pragma once

#include <string>

namespace quorvex {

// GETs the address (http, https or file URL) and returns its body normalised by
// NormaliseUpdateText; empty when nothing usable came back: no connection, an error or
// non-2xx status (after following redirects), no bytes for 15 s, more than a minute in
// all, or a body over 4 MiB. Blocks until done while the window still repaints (input
// events wait). Needs a QCoreApplication.
std::string FetchUpdateText(const std::string& url);

}  // namespace quorvex
