#pragma once
// The runtime home: a per-user folder ($TAVREL_HOME, else
// $XDG_DATA_HOME/tavrel, else ~/.local/share/tavrel) that holds what Windows
// would keep for the program: the Windows folder with its private TEMP and
// WIN.INI, the registry store and the drive table.
#include <string>

namespace rt::os {

// Host paths inside the home (computed, not created).
std::string homeFolder();
std::string windowsFolderHost();   // <home>/windows
std::string tempFolderHost();      // <home>/windows/TEMP
std::string winIniHost();          // <home>/windows/WIN.INI
std::string registryFileHost();    // <home>/registry.txt
std::string drivesFileHost();      // <home>/drives.txt

// The Windows folder as the program sees it (the value of "SystemRoot"):
// the host folder <home>/windows shown through the drive table.
std::string windowsFolder();

// Creates the folders (TEMP with mode 0700) and seeds the registry on the
// first use of a home; later calls do nothing. Every store calls it.
void ensureHome();

// Writes a registry string value only when it is missing: the way other parts
// of the runtime give the values the program reads a first value.
bool seedRegistryValue(const std::string& key, const std::string& name, const std::string& value);

} // namespace rt::os
