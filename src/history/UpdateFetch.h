#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quorvex {

// The real text is a few kilobytes; anything far larger is not an update text.
inline constexpr std::int64_t kMaxUpdateTextBytes = 4 * 1024 * 1024;

enum class FetchOutcome {
    Fetched,   // a non-empty body
    Failed,    // nothing usable came back
    TooLarge,  // the body passed kMaxUpdateTextBytes; the transfer was abandoned there
};

struct FetchedUpdateText {
    FetchOutcome outcome = FetchOutcome::Failed;
    std::string normalised;  // the body normalised by NormaliseUpdateText, when Fetched
};

// GETs the address (http, https or file URL). Failed: no connection, an error or non-2xx
// status (after following redirects), no bytes for 15 s, more than a minute in all, or an
// empty body. Blocks until done while the window still repaints (input events wait). Needs
// a QCoreApplication. abandoned, when given, is asked every few tens of milliseconds: true
// ends the transfer as Failed.
FetchedUpdateText FetchUpdateText(const std::string& url,
                                  const std::function<bool()>& abandoned = {});

}  // namespace quorvex
