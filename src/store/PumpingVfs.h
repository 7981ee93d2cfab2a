#pragma once

namespace quorvex {

// The name of a file layer that is the platform's own, except that a disk sync, a truncation
// or a file deletion made while a StatementPump serves the window runs beside the window instead of
// holding it: committing a full pick's transaction syncs hundreds of megabytes, which no
// progress handler reaches; and that each page read or written gives the window its turn,
// as a rollback replays its journal without one. Registered on the first call.
const char* PumpingVfsName();

}  // namespace quorvex
