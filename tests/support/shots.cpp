#include "support/shots.h"

#include <QDir>

namespace testsupport {

namespace {

// Read before main, ahead of any fixture that changes the home: the folder of
// homes CTest gives the executable, so that the pictures of all its tests lie
// side by side, else the home the run started with.
const QString startHome = qEnvironmentVariableIsEmpty("TAVREL_TEST_HOMES") ? qEnvironmentVariable("TAVREL_HOME")
                                                                            : qEnvironmentVariable("TAVREL_TEST_HOMES");

} // namespace

QString shotPath(const QString& name)
{
    const QString folder =
        startHome.isEmpty() ? QDir::temp().filePath("tavrel-test-shots") : QDir(startHome).filePath("shots");
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

} // namespace testsupport
