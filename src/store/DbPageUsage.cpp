#include "store/DbPageUsage.h"

namespace quorvex {

// SQLite reuses free pages for later tickets, so free space costs only disk, while
// compacting costs in proportion to the data kept. On the full pick (240 MB) refreshing the
// backup takes 0.3-0.7 s and VACUUM INTO alone 1.6 s, after the check every start makes
// (about 1 s). Compacting once half the file is free keeps the file within twice its data
// and never copies more than it reclaims.
bool DbPageUsage::WorthCompacting() const {
    return freePages > 0 && freePages * 2 >= pageCount;
}

}  // namespace quorvex
