#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "store/DefaultDataFolder.h"

namespace quorvex {
namespace {

// The window names its folder through Qt as the program "Quorvex"; the command-line program
// must come to the same one.
TEST(DefaultDataFolderTest, IsTheApplicationDataFolderOfQuorvex) {
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Quorvex"));
    const QString window = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(name);

    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(QFile::encodeName(window).toStdString()));
}

}  // namespace
}  // namespace quorvex
