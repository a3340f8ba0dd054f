#include "fuzz_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// Fontconfig keeps what it allocates while Qt's font database starts up for
// the whole process and frees none of it at exit: the leak checker passes
// over allocations made inside that library alone, and still reports any
// block of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace fuzzing {

const std::string& scratch()
{
    static const std::string folder = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
        static QTemporaryDir* dir = new QTemporaryDir;
        setenv("TAVREL_HOME", (dir->path() + "/home").toUtf8().constData(), 1);
        QDir().mkpath(dir->path() + "/work");
        return (dir->path() + "/work").toStdString();
    }();
    return folder;
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = scratch() + "/" + name;
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace fuzzing
