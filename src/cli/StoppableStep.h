#pragma once

#include <optional>
#include <string>

#include "cli/Interrupt.h"
#include "cli/Session.h"
#include "history/StoreDraws.h"
#include "seams/Dialogs.h"
#include "store/LongStep.h"

namespace quorvex::cli {

// A command's step that changes the data folder or writes a file, as one long step of the
// window (LongStep): refused while a write is open on the connection (the command ends with
// the refusal), and Ctrl+C is the window's Stop while it lives instead of ending the process
// where it stands. The step ends at its next chance with nothing changed and says so (exit
// status 130), or, when the change is already being kept, finishes and reports, adding that
// the stop came too late.
class StoppableStep {
  public:
    // stopped: what the player is told when the step ends with nothing changed;
    // finished: what follows the step's report when the stop came too late.
    StoppableStep(Session& session, std::string stopped, std::string finished);

    // The yield of the step's loops: it reports Ctrl+C.
    Interrupt& Interruption() { return interrupt_; }

    // Ends the command with the stopped message when Ctrl+C has come.
    void StopIfRequested() const;

    // For StoreDraws: after each draw stored, a Ctrl+C ends the storing there, undone.
    StoreDrawsProgressReport StopBetweenDraws() const;

    // After the step's report: the stop came after the change was kept.
    void TellIfTooLate() const;

  private:
    // What the runner says (its refusal) ends the command; it asks nothing.
    class RefusalEndsCommand final : public Dialogs {
      public:
        void ShowMessage(const std::string& text, MessageIcon, const std::string&) override;
        bool AskYesNo(const std::string&, MessageIcon, const std::string&) override {
            return false;
        }
        bool AskOkCancel(const std::string&, MessageIcon, const std::string&) override {
            return false;
        }
        std::optional<std::string> PromptText(const std::string&, const std::string&,
                                              const std::string&) override {
            return std::nullopt;
        }
    };

    Interrupt interrupt_;
    RefusalEndsCommand dialogs_;
    LongStep step_;
    std::string stopped_;
    std::string finished_;
};

}  // namespace quorvex::cli
