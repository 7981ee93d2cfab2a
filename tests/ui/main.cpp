#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "support/TempFolder.h"
#include "ui/AppFont.h"

// The widget tests share one application, as the program does.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window puts its scratch database in the temporary directory; a folder of this
    // program's own keeps test programs that run side by side from sharing it.
    const quorvex::testing::TempFolder temporary;
    setenv("TMPDIR", temporary.path().c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    quorvex::UseSongTiFont();
    return RUN_ALL_TESTS();
}
