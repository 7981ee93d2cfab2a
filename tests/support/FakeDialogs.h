#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "seams/Dialogs.h"

namespace quorvex::testing {

// Records every text shown and answers questions from scripted queues. An unscripted
// question answers "no" / cancel, so a test never hangs on a dialog.
class FakeDialogs : public Dialogs {
  public:
    struct Shown {
        std::string text;
        MessageIcon icon = MessageIcon::None;
        std::string title;
    };

    std::vector<Shown> shown;  // messages and questions, in order
    std::deque<bool> answers;  // for AskYesNo and AskOkCancel
    std::deque<std::optional<std::string>> promptAnswers;

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
    bool AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) override;
    bool AskOkCancel(const std::string& text, MessageIcon icon, const std::string& title) override;
    std::optional<std::string> PromptText(const std::string& text, const std::string& title,
                                          const std::string& initial) override;

    std::vector<std::string> Texts() const;
};

}  // namespace quorvex::testing
