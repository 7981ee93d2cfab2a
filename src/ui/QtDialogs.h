#pragma once

#include "seams/Dialogs.h"

namespace quorvex {

// The core's message boxes and prompts as modal Qt dialogs over the active window. The
// buttons are labelled in Chinese here, as every text of the program is, whichever language
// Qt's translations give its standard buttons.
class QtDialogs final : public Dialogs {
  public:
    void ShowMessage(const std::string& text, MessageIcon icon,
                     const std::string& title = {}) override;
    bool AskYesNo(const std::string& text, MessageIcon icon = MessageIcon::Question,
                  const std::string& title = {}) override;
    bool AskOkCancel(const std::string& text, MessageIcon icon = MessageIcon::Question,
                     const std::string& title = {}) override;
    std::optional<std::string> PromptText(const std::string& text, const std::string& title = {},
                                          const std::string& initial = {}) override;
};

}  // namespace quorvex
