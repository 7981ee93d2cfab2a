/*
 * Decides whether a shell operation opens its target with the desktop's default program or starts
 * a named program, then carries that out. Open only acts on the variant ShellCommandFor returns,
 * and ignores the result of either call.
 */
#include "ui/ShellOpener.h"

#include <QDesktopServices>
#include <QProcess>

namespace quorvex {

ShellCommand ShellCommandFor(const QString& operation, const QString& target,
                             const QString& workingFolder) {
    const QString program = operation.trimmed();
    // Trimming first makes an operation of spaces alone count as open. AssumeLocalFile makes a
    // relative target a file inside workingFolder rather than a web address.
    if (program.isEmpty() || program.compare(QStringLiteral("open"), Qt::CaseInsensitive) == 0)
        return QUrl::fromUserInput(target, workingFolder, QUrl::AssumeLocalFile);
    return ProgramLaunch{program, {target}, workingFolder};
}

void DesktopShellOpener::Open(const QString& operation, const QString& target,
                              const QString& workingFolder) {
    const ShellCommand command = ShellCommandFor(operation, target, workingFolder);
    if (const auto* url = std::get_if<QUrl>(&command)) {
        QDesktopServices::openUrl(*url);
        return;
    }
    const auto& launch = std::get<ProgramLaunch>(command);
    QProcess::startDetached(launch.program, launch.arguments, launch.workingFolder);
}

}  // namespace quorvex
