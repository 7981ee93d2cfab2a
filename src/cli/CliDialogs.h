#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "cli/Report.h"
#include "seams/Dialogs.h"

namespace quorvex::cli {

// The core's dialogs without a window: every message becomes a line of the report, and the
// questions take the answers the command's arguments gave, in the order they come. The
// arguments give a step its values in its request, so a prompt, like a question they left
// unanswered, is refused (no, cancel) and handed to unanswered, which ends the step before
// it changes anything.
class CliDialogs final : public Dialogs {
  public:
    CliDialogs(Report& report, std::function<void(const std::string& question)> unanswered);

    std::deque<bool> answers;  // for yes/no and OK/cancel alike

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
    bool AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) override;
    bool AskOkCancel(const std::string& text, MessageIcon icon, const std::string& title) override;
    std::optional<std::string> PromptText(const std::string& text, const std::string& title,
                                          const std::string& initial) override;

  private:
    bool Answer(const std::string& question);

    Report& report_;
    std::function<void(const std::string&)> unanswered_;
};

}  // namespace quorvex::cli
