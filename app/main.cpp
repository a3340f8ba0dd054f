// The program's entry point: the runtime starts, then the application object.
#include <QApplication>

#include "core/startup.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    rt::startRuntime(argc > 0 ? argv[0] : "");
    return qapp.exec();
}
