// Shared main for every test executable: a QApplication on the offscreen
// platform so that widget tests and plain tests run alike without a display,
// and a runtime home of the run's own when none is given, so that a test run
// by hand never writes into the user's. CTest gives each executable a folder
// of homes ($TAVREL_TEST_HOMES) and each test a home of its own in it, since
// it runs the tests of one executable side by side.
// Qt's own settings (the file dialog's history, the colour dialog's custom
// colours) are kept in that home too, not in the user's configuration. A run
// without a runtime folder gets a temporary one of its own: Qt would make one
// in the system's temporary folder and leave it there.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "mainwindow/w_main_left.h"
#include "support/test_home.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (const char* homes = std::getenv("TAVREL_TEST_HOMES"); homes && *homes)
        setenv("TAVREL_HOME", testsupport::testHome(homes, testsupport::gtestFilter(argc, argv)).c_str(), 1);
    std::unique_ptr<QTemporaryDir> home;
    if (!std::getenv("TAVREL_HOME")) {
        home = std::make_unique<QTemporaryDir>();
        if (!home->isValid()) {
            std::fprintf(stderr, "No temporary folder for the runtime home: %s\n",
                         home->errorString().toLocal8Bit().constData());
            return 1;
        }
        setenv("TAVREL_HOME", home->path().toLocal8Bit().constData(), 1);
    }
    setenv("XDG_CONFIG_HOME", (std::string(std::getenv("TAVREL_HOME")) + "/.config").c_str(), 1);
    std::unique_ptr<QTemporaryDir> runtimeDir; // made private to the user, as a runtime folder must be
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        runtimeDir = std::make_unique<QTemporaryDir>();
        if (runtimeDir->isValid())
            setenv("XDG_RUNTIME_DIR", runtimeDir->path().toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    // As the program does at start: the start window opens the main window.
    w_main_left::follow_start_window();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
