#pragma once
// Paths the program sees are Windows paths ("C:\Music\a.mp3"). A drive table
// maps drive letters to host folders (C: is the root "/" unless the table in
// the runtime home says otherwise); every call that reaches the operating
// system converts here. "\" and "/" both separate on the way in; relative
// paths resolve against the current folder; "." and ".." are resolved.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt::os {

// The drive table: upper-case letter -> absolute host folder.
std::map<char, std::string> drives();
// Maps a drive to an absolute host folder, or removes it (empty folder), and
// stores the table in the runtime home. False for a bad letter or folder.
bool setDrive(char letter, const std::string& hostFolder);
// The letter whose folder is the given host folder itself, or 0.
char driveOfRoot(const std::string& hostFolder);

// A Windows path in its full form: drive, root and the resolved components
// ("C:\Music", "C:\" for a root). Empty for an empty path, a NUL byte or an
// unknown drive.
std::string fullWindowsPath(const std::string& windowsPath);

// Windows path -> absolute host path, without looking at the disk. Empty
// when the path cannot be mapped (see fullWindowsPath).
std::string toHostPath(const std::string& windowsPath);

// Host path (absolute, or relative to the process's folder) -> Windows path
// over the drive table (the drive with the longest matching folder). Empty
// when no drive holds it or a name in it contains "\", which no Windows path
// can carry.
std::string toWindowsPath(const std::string& hostPath);

// An existing file or folder by its exact name, else matched without regard
// to case, component by component. nullopt when nothing matches.
std::optional<std::string> findExisting(const std::string& hostPath);

// The host path a file function works on: toHostPath, then every component
// that exists on disk under another case is taken with the disk's spelling
// (Windows names are case-insensitive); the rest stays as given.
std::string hostPathFor(const std::string& windowsPath);

// A file name that a document gives (a picture that a layout names), kept
// inside the drive table: a drive path ("D:\pics\a.png") as fullWindowsPath,
// where ".." stays at the drive's root; a relative name ("pics\a.png",
// "D:a.png") from `folder`, the current folder when it is empty, refused when
// a ".." would climb above its drive's root (the name was written for
// another place than ours). A name that starts with a separator has no
// drive: a host path ("/tmp/x.png"), a UNC name ("\\server\share") or a
// root of whichever drive is current; it is refused too. Empty when refused.
std::string containedWindowsPath(const std::string& name, const std::string& folder = {});

// The host path of an existing picture or other file that the program or a
// document names, resolved as containedWindowsPath: from the current folder
// first; a relative name found nowhere there is looked up in the program
// folder, where the program's pictures lie whatever folder the user has made
// current. Empty when neither holds a file of that name.
std::string findProgramFile(const std::string& windowsPath);

// The process's current folder in Windows form ("C:\Music", "C:\" for a drive
// root); empty when no drive holds it.
std::string currentFolder();
// Makes an existing folder the current folder; false when it is not one.
bool setCurrentFolder(const std::string& windowsPath);

// The non-empty parts of a text between backslashes (doubled or outer
// separators give no empty parts).
std::vector<std::string> splitOnBackslash(const std::string& text);

} // namespace rt::os
