#include <gtest/gtest.h>

#include <QApplication>

#include "ui/AppFont.h"

// The widget tests share one application, as the program does.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    quorvex::UseSongTiFont();
    return RUN_ALL_TESTS();
}
