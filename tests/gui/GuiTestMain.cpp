// The entry point of the window tests: a QApplication on the offscreen platform (unless the
// environment names another), then every test.
#include "gui/base/FontSubstitutes.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Dorvane");
    // The fonts the program itself uses.
    installFontSubstitutes();
    return RUN_ALL_TESTS();
}
