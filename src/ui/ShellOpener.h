#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <variant>

namespace quorvex {

// Hands a document or an address to the desktop, as the shell's operations do; the result is
// never looked at. Tests pass a recorder so no viewer or browser is launched.
class ShellOpener {
  public:
    virtual ~ShellOpener() = default;
    // A relative target is taken inside workingFolder.
    virtual void Open(const QString& operation, const QString& target,
                      const QString& workingFolder) = 0;
};

// A program started with the target as its one argument, without a shell between.
struct ProgramLaunch {
    QString program;
    QStringList arguments;
    QString workingFolder;
    bool operator==(const ProgramLaunch&) const = default;
};

// What an operation asks of the desktop: an address for the default program of its kind, or
// a named program to start.
using ShellCommand = std::variant<QUrl, ProgramLaunch>;

// An empty operation or "open" (in any case) opens the target with the desktop's default
// program; any other operation names the program (a path or a name on the PATH) to run.
ShellCommand ShellCommandFor(const QString& operation, const QString& target,
                             const QString& workingFolder);

class DesktopShellOpener final : public ShellOpener {
  public:
    void Open(const QString& operation, const QString& target,
              const QString& workingFolder) override;
};

}  // namespace quorvex
