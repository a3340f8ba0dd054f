// The program's entry point: the runtime starts, then the application object
// runs create and open, the event loop runs until the last window has gone,
// and destroy ends the run.
#include <QApplication>

#include "app/tavrel.h"
#include "core/startup.h"
#include "mainwindow/w_main_left.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    rt::startRuntime(argc > 0 ? argv[0] : "");

    rt::String commandline;
    for (int i = 1; i < argc; i++)
        commandline += (i > 1 ? " " : "") + rt::String(argv[i]);

    w_main_left::follow_start_window();
    tavrel app;
    rt::runHandler(&app, "create", [&] { app.create(); return rt::Long(0); });
    rt::runHandler(&app, "open", [&] { app.open(commandline); return rt::Long(0); });
    int rc = qapp.exec();
    rt::runHandler(&app, "destroy", [&] { app.destroy(); return rt::Long(0); });
    return rc;
}
