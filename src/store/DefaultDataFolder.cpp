#include "store/DefaultDataFolder.h"

#include <QFile>
#include <QStandardPaths>

namespace quorvex {

// The application data folder of a program named "Quorvex" without an organisation, worked
// out without the program's name being set, so both programs name the same folder.
std::filesystem::path DefaultDataFolder() {
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(QFile::encodeName(shared).toStdString()) / "Quorvex";
}

}  // namespace quorvex
