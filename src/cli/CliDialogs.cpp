/*
 * Answers the core's dialogs on the command line. Messages become lines of the report, and yes/no
 * and OK/cancel questions both take the next answer queued in answers. An empty queue, like any
 * text prompt, hands the question to unanswered and answers no or nullopt.
 */
#include "cli/CliDialogs.h"

#include <utility>

namespace quorvex::cli {

CliDialogs::CliDialogs(Report& report, std::function<void(const std::string&)> unanswered)
    : report_(report), unanswered_(std::move(unanswered)) {}

void CliDialogs::ShowMessage(const std::string& text, MessageIcon icon, const std::string&) {
    report_.AddMessage(text, icon);
}

bool CliDialogs::AskYesNo(const std::string& text, MessageIcon, const std::string&) {
    return Answer(text);
}

bool CliDialogs::AskOkCancel(const std::string& text, MessageIcon, const std::string&) {
    return Answer(text);
}

std::optional<std::string> CliDialogs::PromptText(const std::string& text, const std::string&,
                                                  const std::string&) {
    unanswered_(text);
    return std::nullopt;
}

bool CliDialogs::Answer(const std::string& question) {
    if (answers.empty()) {
        unanswered_(question);
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace quorvex::cli
