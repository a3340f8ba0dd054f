/*
 * Records the program folder, taken from the application object when one exists and otherwise from
 * the folder of argv0, makes it the current folder, then readies the runtime home.
 */
#include "core/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "os/home.h"
#include "win32/advapi32.h"

namespace rt {

namespace {
std::string& folder()
{
    // A function-local static is built on first use, not during static initialization; it stays
    // empty until startRuntime runs.
    static std::string f;
    return f;
}
} // namespace

void startRuntime(const std::string& argv0)
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QFileInfo(QString::fromStdString(argv0)).absolutePath();
    folder() = dir.toStdString();
    QDir::setCurrent(dir);
    os::ensureHome();
    // Nothing before the first window waits for the print system.
    win32::seedSystemRegistry(win32::PrinterEntries::Later);
}

const std::string& programFolder() { return folder(); }

} // namespace rt
