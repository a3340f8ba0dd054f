#include "os/home.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cstdlib>

#include "os/paths.h"
#include "os/registry.h"

namespace rt::os {

namespace {

std::string envOr(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Values of the registry that the program reads and that hold facts of this
// system; written when missing. Other parts add theirs with seedRegistryValue.
void seedRegistry()
{
    const std::string ntVersion = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";
    // The Windows folder follows the home and the drive table: always refreshed.
    registry::setValue(ntVersion, "SystemRoot", registry::Value{registry::String, windowsFolder()});
    seedRegistryValue(ntVersion, "ProductName", QSysInfo::prettyProductName().toStdString());
}

} // namespace

std::string homeFolder()
{
    std::string home = envOr("TAVREL_HOME");
    if (home.empty()) {
        std::string data = envOr("XDG_DATA_HOME");
        if (data.empty())
            data = envOr("HOME") + "/.local/share";
        home = data + "/tavrel";
    }
    // A relative setting is taken from the folder current at its first use:
    // the home must not move when the program changes its current folder.
    static std::string setting, resolved;
    if (home != setting) {
        setting = home;
        resolved = QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(home))).toStdString();
    }
    return resolved;
}

std::string windowsFolderHost() { return homeFolder() + "/windows"; }
std::string tempFolderHost() { return windowsFolderHost() + "/TEMP"; }
std::string winIniHost() { return windowsFolderHost() + "/WIN.INI"; }
std::string registryFileHost() { return homeFolder() + "/registry.txt"; }
std::string drivesFileHost() { return homeFolder() + "/drives.txt"; }

std::string windowsFolder() { return toWindowsPath(windowsFolderHost()); }

void ensureHome()
{
    static std::string readyFor;
    const std::string home = homeFolder();
    if (readyFor == home)
        return;
    readyFor = home;
    QDir().mkpath(QString::fromStdString(tempFolderHost()));
    QFile::setPermissions(QString::fromStdString(tempFolderHost()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    seedRegistry();
}

bool seedRegistryValue(const std::string& key, const std::string& name, const std::string& value)
{
    ensureHome();
    if (registry::getValue(key, name))
        return true;
    return registry::setValue(key, name, registry::Value{registry::String, value});
}

} // namespace rt::os
