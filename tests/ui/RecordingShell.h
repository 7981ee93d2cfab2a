#pragma once

#include <QString>

#include <vector>

#include "ui/ShellOpener.h"

namespace quorvex::testing {

// Remembers what the window asked the desktop to open instead of launching anything.
class RecordingShell final : public ShellOpener {
  public:
    struct Request {
        QString operation;
        QString target;
        QString workingFolder;
        bool operator==(const Request&) const = default;
    };

    std::vector<Request> requests;

    void Open(const QString& operation, const QString& target,
              const QString& workingFolder) override {
        requests.push_back({operation, target, workingFolder});
    }
};

}  // namespace quorvex::testing
