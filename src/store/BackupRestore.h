#pragma once

#include <string>

#include "seams/Dialogs.h"
#include "store/DataPaths.h"

namespace quorvex {

// Called when the database failed its check (damage: what is wrong, as DamagedDatabase
// says it). Offers to put the backup in its place, keeping the damaged file beside it under
// a dated name; the database then holds either the damaged file or the whole backup at
// every moment, and nothing is ever deleted. When there is no sound backup to offer, or the
// player declines, it says why and throws StartupAbort.
void OfferBackupRestore(const DataPaths& paths, const std::string& damage, Dialogs& dialogs);

}  // namespace quorvex
