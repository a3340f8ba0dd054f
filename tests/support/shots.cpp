#include "support/shots.h"

#include <QDir>

namespace testsupport {

namespace {

// Read before main, ahead of any fixture that changes it.
const QString startHome = qEnvironmentVariable("TAVREL_HOME");

} // namespace

QString shotPath(const QString& name)
{
    const QString folder =
        startHome.isEmpty() ? QDir::temp().filePath("tavrel-test-shots") : QDir(startHome).filePath("shots");
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

} // namespace testsupport
