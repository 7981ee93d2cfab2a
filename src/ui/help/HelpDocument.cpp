#include "ui/help/HelpDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <system_error>

// The resource lives in a static library, so it is registered by hand before its first use.
static void RegisterHelpResource() {
    Q_INIT_RESOURCE(help);
}

namespace quorvex {
namespace {

// Enough of a document's head to find its revision without reading all of it.
constexpr qint64 kHeadBytes = 4096;

QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

QByteArray ShippedHelpDocument() {
    static const bool registered = (RegisterHelpResource(), true);
    (void)registered;
    QFile shipped(QStringLiteral(":/help/trelmoHelp.html"));
    if (!shipped.open(QIODevice::ReadOnly)) return {};
    return shipped.readAll();
}

int HelpRevision(const QByteArray& html) {
    static const QRegularExpression revision(
        QStringLiteral(R"re(<meta\s+name="quorvex-help-revision"\s+content="(\d+)")re"));
    const QRegularExpressionMatch match = revision.match(QString::fromUtf8(html));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

std::optional<std::filesystem::path> InstalledHelpDocument(
    const std::filesystem::path& programFolder) {
    // The build names the installed data folder relative to the installed program's folder.
    for (const std::filesystem::path& folder :
         {programFolder, programFolder / QUORVEX_HELP_FOLDER_FROM_PROGRAM}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / kHelpFileName, error))
            return (folder / kHelpFileName).lexically_normal();
    }
    return std::nullopt;
}

bool InstallHelpDocument(const std::filesystem::path& folder) {
    const QByteArray shipped = ShippedHelpDocument();
    const QString target = FromPath(folder / kHelpFileName);
    QFile present(target);
    if (present.open(QIODevice::ReadOnly) &&
        HelpRevision(present.read(kHeadBytes)) >= HelpRevision(shipped)) {
        return true;
    }
    present.close();
    // Written whole or not at all, so a viewer never opens half a document.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(shipped);
    return file.commit();
}

}  // namespace quorvex
