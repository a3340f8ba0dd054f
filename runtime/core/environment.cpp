#include "core/environment.h"

#include <QGuiApplication>
#include <QScreen>

namespace rt {

namespace {
// The Windows version this runtime presents itself as (NT 5.1, build 2600):
// the program was written for it and its version checks expect it.
constexpr Integer kOSMajor = 5, kOSMinor = 1, kOSFixes = 2600;
constexpr Integer kRuntimeMajor = 9, kRuntimeMinor = 0, kRuntimeFixes = 0;
// Without a real screen (offscreen runs, no application object yet).
constexpr Long kFallbackWidth = 1024, kFallbackHeight = 768;
} // namespace

Integer GetEnvironment(Environment& env)
{
    env.OSType = ostypes::WindowsNT;
    env.OSMajorRevision = kOSMajor;
    env.OSMinorRevision = kOSMinor;
    env.OSFixesRevision = kOSFixes;
    env.MajorRevision = kRuntimeMajor;
    env.MinorRevision = kRuntimeMinor;
    env.FixesRevision = kRuntimeFixes;

    env.ScreenWidth = kFallbackWidth;
    env.ScreenHeight = kFallbackHeight;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = screen->geometry();
            if (r.width() > 0 && r.height() > 0) {
                env.ScreenWidth = r.width();
                env.ScreenHeight = r.height();
            }
        }
    }
    return 1;
}

} // namespace rt
