#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/Output.h"
#include "seams/Dialogs.h"

namespace quorvex::cli {

// What a step tells the player, in order, one line each: the messages of its dialogs and the
// entries it adds to the ticket page's tip box (the filter's line per pass).
class Report {
  public:
    struct Line {
        std::string text;
        std::string kind;  // "information", "warning", "error", "question", "none" or "tip"
    };

    void AddMessage(const std::string& text, MessageIcon icon);
    // A line each of the tip's lines; a tip that only repeats the message before it is left out.
    void AddTip(const std::string& text);

    const std::vector<Line>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    // Every line, each behind prefix.
    void Print(std::ostream& out, const std::string& prefix = {}) const;
    Json ToJson() const;

  private:
    std::vector<Line> lines_;
};

}  // namespace quorvex::cli
