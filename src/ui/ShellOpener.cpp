#include "ui/ShellOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorvex {

// The desktop's URL handlers know a single verb, so every operation opens the target with
// its associated viewer.
void DesktopShellOpener::Open(const QString&, const QString& target, const QString& workingFolder) {
    QDesktopServices::openUrl(QUrl::fromUserInput(target, workingFolder, QUrl::AssumeLocalFile));
}

}  // namespace quorvex
