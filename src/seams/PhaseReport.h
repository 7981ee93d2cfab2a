#pragma once

#include <cstdint>
#include <string>

namespace quorvex {

// Where a step that works in phases (read the tickets, compute, write them back) tells the
// player what it is doing and how far it got, so no phase of a few seconds looks frozen.
class PhaseReport {
  public:
    virtual ~PhaseReport() = default;
    // total 0: a phase whose length is not known in advance (one long statement).
    virtual void BeginPhase(const std::string& caption, std::int64_t total) = 0;
    // Called every few thousand rows, not for each.
    virtual void AdvancePhase(std::int64_t done) = 0;
};

// For callers with nobody to tell.
class NoPhaseReport final : public PhaseReport {
  public:
    void BeginPhase(const std::string&, std::int64_t) override {}
    void AdvancePhase(std::int64_t) override {}
};

// Rows between two reports of a phase.
inline constexpr std::int64_t kPhaseReportStep = 4096;

}  // namespace quorvex
