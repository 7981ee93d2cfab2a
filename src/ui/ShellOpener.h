#pragma once

#include <QString>

namespace quorvex {

// Hands a document or an address to the desktop, as the shell's "open" does; the result is
// never looked at. Tests pass a recorder so no viewer or browser is launched.
class ShellOpener {
  public:
    virtual ~ShellOpener() = default;
    // A relative target is taken inside workingFolder.
    virtual void Open(const QString& operation, const QString& target,
                      const QString& workingFolder) = 0;
};

class DesktopShellOpener final : public ShellOpener {
  public:
    void Open(const QString& operation, const QString& target,
              const QString& workingFolder) override;
};

}  // namespace quorvex
