// The entry point of the window tests under a real window manager: a private X display with
// xfwm4, a QApplication on it, then every test. Without an X server to start, the program
// says why and ends with the code CTest counts as skipped.
#include "XSession.h"

#include "gui/base/FontSubstitutes.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    XSession session;
    if (!session.Started()) {
        std::cout << "SKIPPED: " << session.Problem() << std::endl;
        return 77;
    }
    setenv("DISPLAY", session.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 1;
    {
        QApplication application(argc, argv);
        QApplication::setApplicationName("Dorvane");
        installFontSubstitutes();
        result = RUN_ALL_TESTS();
    }
    return result;
}
