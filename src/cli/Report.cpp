/*
 * Collects what a step tells the player as stored lines, each tagged with a kind. A message takes
 * its icon's name as the kind, and every line of a tip is tagged "tip". Each text goes through
 * CommandLineWords and then OneLine before it is stored. The list comes out as lines behind a
 * prefix or as a JSON array of text and kind.
 */
#include "cli/Report.h"

#include <string_view>

#include "cli/CommandLineWords.h"
#include "cli/Output.h"

namespace quorvex::cli {
namespace {

// An icon value outside the listed cases falls out of the switch and is named "none", as
// MessageIcon::None is.
const char* KindOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return "information";
        case MessageIcon::Question:
            return "question";
        case MessageIcon::Warning:
            return "warning";
        case MessageIcon::Error:
            return "error";
        case MessageIcon::None:
            break;
    }
    return "none";
}

}  // namespace

void Report::AddMessage(const std::string& text, MessageIcon icon) {
    lines_.push_back({OneLine(CommandLineWords(text)), KindOf(icon)});
}

void Report::AddTip(const std::string& shown) {
    const std::string text = CommandLineWords(shown);
    const std::string whole = OneLine(text);
    // A blank tip adds nothing. So does a tip whose whole text, joined onto one line, equals the
    // last line already stored.
    if (whole.empty() || (!lines_.empty() && lines_.back().text == whole)) return;
    // A tip of several lines (the check over several draws, a line per draw) keeps them.
    std::string_view rest = text;
    // Splits at LF. OneLine drops a CR and the blanks around each piece, and a piece left empty is
    // skipped.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string line = OneLine(rest.substr(0, end));
        if (!line.empty()) lines_.push_back({line, "tip"});
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

void Report::Print(std::ostream& out, const std::string& prefix) const {
    for (const Line& line : lines_) out << prefix << line.text << '\n';
}

Json Report::ToJson() const {
    Json lines = Json::array();
    for (const Line& line : lines_) lines.push_back({{"text", line.text}, {"kind", line.kind}});
    return lines;
}

}  // namespace quorvex::cli
