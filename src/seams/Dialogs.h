#pragma once

#include <optional>
#include <string>

namespace quorvex {

enum class MessageIcon { None, Information, Question, Warning, Error };

// Every message box and prompt the core shows goes through this interface, so the
// window can show real dialogs and tests can script the answers. Texts are UTF-8.
// An empty title means the application's title.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual void ShowMessage(const std::string& text, MessageIcon icon,
                             const std::string& title = {}) = 0;
    virtual bool AskYesNo(const std::string& text, MessageIcon icon = MessageIcon::Question,
                          const std::string& title = {}) = 0;
    virtual bool AskOkCancel(const std::string& text, MessageIcon icon = MessageIcon::Question,
                             const std::string& title = {}) = 0;
    // nullopt when the player cancels.
    virtual std::optional<std::string> PromptText(const std::string& text,
                                                  const std::string& title = {},
                                                  const std::string& initial = {}) = 0;
};

}  // namespace quorvex
