#include "support/FakeDialogs.h"

namespace quorvex::testing {

void FakeDialogs::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
    shown.push_back({text, icon, title});
}

bool FakeDialogs::AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) {
    shown.push_back({text, icon, title});
    // The question is recorded before the queue is checked, so an unscripted question still shows
    // up in Texts.
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool FakeDialogs::AskOkCancel(const std::string& text, MessageIcon icon, const std::string& title) {
    return AskYesNo(text, icon, title);
}

std::optional<std::string> FakeDialogs::PromptText(const std::string& text,
                                                   const std::string& title, const std::string&) {
    // Prompts are recorded with no icon, and the initial text is not used.
    shown.push_back({text, MessageIcon::None, title});
    // An empty queue gives nullopt, the same result as a scripted nullopt.
    if (promptAnswers.empty()) return std::nullopt;
    auto answer = promptAnswers.front();
    promptAnswers.pop_front();
    return answer;
}

std::vector<std::string> FakeDialogs::Texts() const {
    std::vector<std::string> texts;
    for (const auto& s : shown) texts.push_back(s.text);
    return texts;
}

}  // namespace quorvex::testing
