#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/Numbers.h"

namespace quorvex {

// What the marks of an issue's rows tell of its last "过滤缩水". The filter's commit gives
// every ticket it keeps 过滤标记 1, and the wheel's commit, a transaction of its own, gives
// every ticket it keeps 缩水标记 4 to 7 (also "不缩水", with 7). An issue whose every row
// passed a filter while one of its rows carries no wheel mark was filtered and then not
// wheeled: the wheel was stopped, failed, or the program was ended before its commit.
// Rows arrive in any order of issues; a run of rows of one issue costs no lookup.
class WheelMarks {
  public:
    WheelMarks() = default;
    WheelMarks(const WheelMarks&) = delete;  // last_ points into issues_
    WheelMarks& operator=(const WheelMarks&) = delete;
    WheelMarks(WheelMarks&&) = default;
    WheelMarks& operator=(WheelMarks&&) = default;

    // An empty cell is passed as nullopt.
    void Add(IssueNo issue, std::optional<std::int64_t> filterMark,
             std::optional<std::int64_t> wheelMark);
    // The issues filtered and not wheeled, ascending.
    std::vector<IssueNo> FilteredNotWheeled() const;
    bool FilteredNotWheeled(IssueNo issue) const;

  private:
    struct Tally {
        bool unfiltered = false;  // a row no filter passed
        bool unwheeled = false;   // a row without a wheel mark
    };
    std::map<IssueNo, Tally> issues_;
    IssueNo lastIssue_ = 0;
    Tally* last_ = nullptr;
};

// Said of an issue filtered and not wheeled, in the ticket page's status line.
inline constexpr const char* kFilteredNotWheeledShort = "已过滤,未缩水";

// The notice at start naming the issues filtered and not wheeled; empty when there are none.
std::string FilteredNotWheeledNotice(const std::vector<IssueNo>& issues);

}  // namespace quorvex
