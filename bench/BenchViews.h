#pragma once

#include <cstdint>
#include <string>

#include "pipeline/PipelineContext.h"

namespace quorvex::bench {

// A ticket page that shows nothing: what the steps report goes nowhere. Base is the
// PipelineView or a view derived from it.
template <typename Base>
class Silent : public Base {
  public:
    void BeginPhase(const std::string&, std::int64_t) override {}
    void AdvancePhase(std::int64_t) override {}
    void SetProgressMaximum(int) override {}
    void SetProgress(int) override {}
    void ShowTip(const std::string&, bool) override {}
    void RefreshTicketGrid(bool) override {}
    void Beep() override {}
};

using SilentView = Silent<PipelineView>;

}  // namespace quorvex::bench
