/*
 * Keeps three parallel arrays indexed n - 1: each number's pick state, its low-chance flag, and
 * whether it shows grey while unpicked. The click operations all run through ClickEach. It first
 * unpicks what must be unpicked and collects the unpicked numbers. ConfirmFlagged then puts the
 * flagged ones among them to the player in one question, and finally the mode's state is given to
 * those left. ClearPicks resets the arrays directly as a friend of the panel.
 */
#include "pipeline/PickPanel.h"

#include <cstdio>
#include <vector>

#include "pipeline/CountCombinations.h"

namespace quorvex {

void PickPanel::SetState(int n, PickState state) {
    states_[n - 1] = state;
    // The grey bit is refreshed only on unpicking; for picked numbers and bankers it may be stale,
    // which is harmless because ButtonFace never reads it for them.
    if (state == PickState::Unpicked) showsGrey_[n - 1] = lowChance_[n - 1];
}

void PickPanel::SetLowChance(int n, bool flagged) {
    lowChance_[n - 1] = flagged;
    showsGrey_[n - 1] = flagged;
}

NumberFace PickPanel::ButtonFace(int n) const {
    switch (states_[n - 1]) {
        case PickState::Picked:
            return NumberFace::Green;
        case PickState::Banker:
            return NumberFace::Red;
        case PickState::Unpicked:
            break;
    }
    return showsGrey_[n - 1] ? NumberFace::Grey : NumberFace::Plain;
}

std::int32_t PickPanel::TicketCount() const {
    const std::int32_t bankers = BankerCount();
    // Every ticket holds all the bankers, so the pool is picked plus bankers with the bankers
    // fixed: 5 picked and 2 bankers gives CountCombinations(7, 7, 2).
    return CountCombinations(PickedCount() + bankers, kTicketSize, bankers);
}

std::vector<int> PickPanel::NumbersIn(PickState state) const {
    std::vector<int> numbers;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (states_[n - 1] == state) numbers.push_back(n);
    }
    return numbers;
}

std::int32_t PickPanel::Count(PickState state) const {
    std::int32_t count = 0;
    for (PickState s : states_) count += s == state ? 1 : 0;
    return count;
}

namespace {

// Asks once whether the flagged numbers among `numbers` may be picked; `numbers` loses them
// unless the player answers Yes.
void ConfirmFlagged(const PickPanel& pick, std::vector<int>& numbers, Dialogs& dialogs,
                    IssueNo latestIssue) {
    std::vector<int> flagged;
    for (int n : numbers) {
        if (pick.LowChance(n)) flagged.push_back(n);
    }
    if (flagged.empty()) return;
    std::string listed;
    // Joins with comma and space: flagged 3, 9 and 17 give "3, 9, 17".
    for (int n : flagged) listed += (listed.empty() ? "" : ", ") + std::to_string(n);
    // The issue is widened so the largest stored issue still names its successor.
    const std::string question =
        "根据概率统计,号码 " + listed + " 在" + std::to_string(std::int64_t{latestIssue} + 1) +
        (flagged.size() == 1 ? "期中开出的机率很低！确实想要选取这个号码吗？"
                             : "期中开出的机率很低！确实想要选取这些号码吗？");
    // Yes keeps every number; any other answer drops only the flagged ones, so the unflagged
    // numbers are still taken.
    if (dialogs.AskYesNo(question, MessageIcon::None)) return;
    std::erase_if(numbers, [&pick](int n) { return pick.LowChance(n); });
}

// Gives the unpicked numbers among `numbers` the mode's state (flagged ones after the
// question) and unpicks the others when `unpickOthers`. True when a state changed.
bool ClickEach(PickPanel& pick, const std::vector<int>& numbers, bool unpickOthers,
               Dialogs& dialogs, IssueNo latestIssue) {
    std::vector<int> taken;
    bool changed = false;
    for (int n : numbers) {
        if (pick.State(n) == PickState::Unpicked) {
            taken.push_back(n);
        } else if (unpickOthers) {
            pick.SetState(n, PickState::Unpicked);
            changed = true;
        }
    }
    // Asked after the loop, so PickAll and InvertPicks put one question for all flagged numbers
    // rather than one per number.
    ConfirmFlagged(pick, taken, dialogs, latestIssue);
    for (int n : taken) pick.SetState(n, pick.mode);
    // False only when nothing was unpicked and either no number was unpicked to begin with or the
    // player refused every flagged one.
    return changed || !taken.empty();
}

std::vector<int> EveryNumber() {
    std::vector<int> numbers;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) numbers.push_back(n);
    return numbers;
}

}  // namespace

bool TogglePick(PickPanel& pick, int n, Dialogs& dialogs, IssueNo latestIssue) {
    // unpickOthers true makes a second click on a picked number or banker unpick it.
    return ClickEach(pick, {n}, true, dialogs, latestIssue);
}

bool PickAll(PickPanel& pick, Dialogs& dialogs, IssueNo latestIssue) {
    // unpickOthers false leaves existing picks and bankers as they are.
    return ClickEach(pick, EveryNumber(), false, dialogs, latestIssue);
}

bool InvertPicks(PickPanel& pick, Dialogs& dialogs, IssueNo latestIssue) {
    return ClickEach(pick, EveryNumber(), true, dialogs, latestIssue);
}

void ClearPicks(PickPanel& pick) {
    // lowChance_ is left as it is, so a flagged number shows plain until SetLowChance sets its
    // grey bit again.
    pick.states_.fill(PickState::Unpicked);
    pick.showsGrey_.fill(false);
}

std::string TicketCountCaption(std::int32_t ticketCount) {
    char digits[16];
    // %07d pads with zeros to seven digits, so 35 gives "0000035"; the 16-byte buffer holds any
    // int.
    std::snprintf(digits, sizeof digits, "%07d", static_cast<int>(ticketCount));
    return std::string(digits) + "注";
}

}  // namespace quorvex
