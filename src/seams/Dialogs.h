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

// Passes every dialog on to another; a step's own wrapper overrides what it watches or
// filters.
class ForwardingDialogs : public Dialogs {
  public:
    explicit ForwardingDialogs(Dialogs& next) : next_(next) {}

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        next_.ShowMessage(text, icon, title);
    }
    bool AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) override {
        return next_.AskYesNo(text, icon, title);
    }
    bool AskOkCancel(const std::string& text, MessageIcon icon, const std::string& title) override {
        return next_.AskOkCancel(text, icon, title);
    }
    std::optional<std::string> PromptText(const std::string& text, const std::string& title,
                                          const std::string& initial) override {
        return next_.PromptText(text, title, initial);
    }

  private:
    Dialogs& next_;
};

}  // namespace quorvex
