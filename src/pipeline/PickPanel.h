#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Numbers.h"
#include "seams/Dialogs.h"

namespace quorvex {

enum class PickState { Unpicked, Picked, Banker };

// How a number button looks: the system button face, grey (unpicked and rated unlikely),
// green (picked) or red (banker).
enum class NumberFace { Plain, Grey, Green, Red };

// The player's pick of numbers and bankers for ticket generation, with the low-chance flags
// of the analysis. Held in memory by the main window; the condition page keeps the pick for
// the next run (ConditionScheme).
class PickPanel {
  public:
    // Which state a click on an unpicked number gives (the options "选取号码" / "选取胆码").
    PickState mode = PickState::Picked;

    // n in 1..35.
    PickState State(int n) const { return states_[n - 1]; }
    // A number that becomes unpicked shows grey exactly when it is flagged.
    void SetState(int n, PickState state);
    bool LowChance(int n) const { return lowChance_[n - 1]; }
    // Sets the flag and repaints the number if it is unpicked: grey when flagged, else plain.
    void SetLowChance(int n, bool flagged);
    // What the button of number n shows. After ClearPicks a flagged number shows the plain
    // face until the flags are refreshed.
    NumberFace ButtonFace(int n) const;

    // Ascending.
    std::vector<int> PickedNumbers() const { return NumbersIn(PickState::Picked); }
    std::vector<int> BankerNumbers() const { return NumbersIn(PickState::Banker); }
    std::int32_t PickedCount() const { return Count(PickState::Picked); }
    std::int32_t BankerCount() const { return Count(PickState::Banker); }
    // CountCombinations(picked + bankers, 7, bankers).
    std::int32_t TicketCount() const;

  private:
    friend void ClearPicks(PickPanel& pick);

    std::vector<int> NumbersIn(PickState state) const;
    std::int32_t Count(PickState state) const;

    std::array<PickState, kHighestNumber> states_{};
    std::array<bool, kHighestNumber> lowChance_{};
    // Meaningful for unpicked numbers only.
    std::array<bool, kHighestNumber> showsGrey_{};
};

// A click on the button of number n (1..35). A picked number or banker becomes unpicked
// whatever the mode; an unpicked one takes the mode's state, after the player confirms when
// it is flagged ("根据概率统计,号码 n 在(latestIssue + 1)期中开出的机率很低！确实想要选取这个号码
// 吗？"; latestIssue is LatestIssue, 0 for an empty history). True when the state changed.
bool TogglePick(PickPanel& pick, int n, Dialogs& dialogs, IssueNo latestIssue);

// Every unpicked number takes the mode's state, as if each were clicked, except that the
// flagged ones among them are asked about once, together ("根据概率统计,号码 3, 9, 17 在
// (latestIssue + 1)期中开出的机率很低！确实想要选取这些号码吗？"; a single flagged number is
// asked with the question of TogglePick). Without Yes they stay unpicked and the others are
// still taken. True when a state changed.
bool PickAll(PickPanel& pick, Dialogs& dialogs, IssueNo latestIssue);

// Every number clicked once: picked numbers and bankers become unpicked, unpicked ones take
// the mode's state, the flagged ones asked about once as in PickAll. True when a state changed.
bool InvertPicks(PickPanel& pick, Dialogs& dialogs, IssueNo latestIssue);

// Every number unpicked and plain; the flags are kept for the next refresh.
void ClearPicks(PickPanel& pick);

// LabelCountZhuSu's text: the ticket count in seven digits followed by "注" ("0000120注").
std::string TicketCountCaption(std::int32_t ticketCount);

}  // namespace quorvex
