#pragma once

#include <map>
#include <string>

#include "history/HistoryFile.h"

namespace quorvex {

// Gathers a history file's draws and refused lines as they are read: the first line of an
// issue counts, a later one is refused with the line it repeats.
class FileDrawCollector {
  public:
    explicit FileDrawCollector(HistoryFileDraws& result) : result_(result) {}

    void Add(const Draw& draw, int line) {
        const auto [first, added] = firstLines_.emplace(draw.issue, line);
        if (added)
            result_.draws.push_back(draw);
        else
            Refuse(line, "第" + std::to_string(draw.issue) + "期已在第" +
                             std::to_string(first->second) + "行出现,只取第一次");
    }
    void Refuse(int line, std::string reason) {
        result_.skipped.push_back({line, std::move(reason)});
    }

  private:
    HistoryFileDraws& result_;
    std::map<IssueNo, int> firstLines_;
};

}  // namespace quorvex
