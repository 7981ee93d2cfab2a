/*
 * Counts the tickets a pick makes and how many of them the ticked conditions keep. It runs the
 * condition page's preview computation to its end on the calling thread.
 */
#include "pipeline/KeptShare.h"

#include <atomic>
#include <numeric>

#include "filters/LivePreview.h"
#include "pipeline/CountCombinations.h"

namespace quorvex {

KeptShare CountKeptShare(SQLite::Database& db, const PickPanel& pick, const FilterSettings& filters,
                         const NumberZones& zones) {
    KeptShare share;
    std::vector<int> picked = pick.PickedNumbers();
    std::vector<int> bankers = pick.BankerNumbers();
    // No picked number and no banker stands for the whole game: picked is filled with
    // kHighestNumber numbers counting up from kLowestNumber.
    if (picked.empty() && bankers.empty()) {
        share.wholeGame = true;
        picked.resize(kHighestNumber);
        std::iota(picked.begin(), picked.end(), kLowestNumber);
    }
    share.pickTickets = CountCombinations(static_cast<int>(picked.size() + bankers.size()),
                                          kTicketSize, static_cast<int>(bankers.size()));
    // The flag stays false, so the preview is never cancelled.
    const std::atomic<bool> never{false};
    const PreviewInput input = ReadPreviewInput(db, picked, bankers, filters, zones, 0);
    share.keptTickets = ComputePreview(input, never)->tickets;
    return share;
}

}  // namespace quorvex
