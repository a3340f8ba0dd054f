#include "core/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rt {

namespace {
std::string& folder()
{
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
}

const std::string& programFolder() { return folder(); }

} // namespace rt
