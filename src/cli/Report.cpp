#include "cli/Report.h"

#include "cli/Output.h"

namespace quorvex::cli {
namespace {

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
    lines_.push_back({OneLine(text), KindOf(icon)});
}

void Report::AddTip(const std::string& text) {
    const std::string line = OneLine(text);
    if (line.empty() || (!lines_.empty() && lines_.back().text == line)) return;
    lines_.push_back({line, "tip"});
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
