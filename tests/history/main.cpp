#include <gtest/gtest.h>

#include <QCoreApplication>

// The update fetch runs Qt Network's event loop, which needs an application object.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
