#pragma once
// KERNEL32: folders, file attributes, file search and file times, drives and
// volumes, and the system facts (processor, memory, uptime, computer name).
// Paths are Windows paths through the drive table (os/paths.h). A text the
// program passes by reference is a buffer of its current length; what a call
// writes there comes back as the text up to its first NUL. Functions that
// answer BOOL give 1 or 0.
#include <string>

#include "core/types.h"
#include "win32/records.h"

namespace rt::win32 {

constexpr ULong INVALID_HANDLE_VALUE = 0xFFFFFFFF;
constexpr ULong INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr ULong FILE_ATTRIBUTE_READONLY = 0x1, FILE_ATTRIBUTE_HIDDEN = 0x2, FILE_ATTRIBUTE_SYSTEM = 0x4,
                FILE_ATTRIBUTE_DIRECTORY = 0x10, FILE_ATTRIBUTE_ARCHIVE = 0x20, FILE_ATTRIBUTE_NORMAL = 0x80,
                FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
enum : ULong { DRIVE_UNKNOWN = 0, DRIVE_NO_ROOT_DIR = 1, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3, DRIVE_REMOTE = 4,
               DRIVE_CDROM = 5, DRIVE_RAMDISK = 6 };
constexpr ULong MAX_COMPUTERNAME_LENGTH = 15;
// System error numbers the stand-ins answer.
constexpr ULong ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_PATH_NOT_FOUND = 3, ERROR_ACCESS_DENIED = 5,
                ERROR_INVALID_HANDLE = 6, ERROR_NO_MORE_FILES = 18, ERROR_INVALID_PARAMETER = 87,
                ERROR_INSUFFICIENT_BUFFER = 122, ERROR_INVALID_NAME = 123, ERROR_INVALID_LEVEL = 124,
                ERROR_ALREADY_EXISTS = 183, ERROR_MORE_DATA = 234, ERROR_NO_NETWORK = 1222, ERROR_CANCELLED = 1223,
                ERROR_INVALID_PRINTER_NAME = 1801;

// Folders. Each writes the folder into `buffer` and returns its length; when
// the folder and its NUL do not fit `size` (and the buffer), the buffer is
// left as it was and the size needed, NUL included, is returned.
ULong GetCurrentDirectoryA(ULong bufferLength, String& buffer);
ULong GetWindowsDirectoryA(String& buffer, ULong size);
// "system32" in the Windows folder (made when asked for).
ULong GetSystemDirectoryA(String& buffer, ULong size);
// The runtime's private TEMP folder, with its closing "\".
ULong GetTempPathA(ULong bufferLength, String& buffer);

// 1 when the folder was made; 0 when it exists or its parent does not.
ULong CreateDirectoryA(const String& pathName, Long securityAttributes);

// Attributes: read-only = no write permission bit (or, for a folder, set by
// SetFileAttributesA), hidden = a name starting with "." (or set), system =
// not a regular file or folder (or set), archive = set, which every file is
// until its attributes are changed. FILE_ATTRIBUTE_NORMAL alone when none
// applies; INVALID_FILE_ATTRIBUTES when the file does not exist. Archive,
// system and hidden are kept in an extended attribute of the file; where the
// file system has none, only read-only can change. A symbolic link is a
// reparse point, as Windows marks links, with the kind of what it names.
ULong GetFileAttributesA(const String& fileName);
ULong SetFileAttributesA(const String& fileName, ULong attributes);

// Copies a file with its permissions and attributes; an existing target is
// replaced unless failIfExists. 1 or 0.
ULong CopyFileA(const String& existingFileName, const String& newFileName, ULong failIfExists);

// File search: "folder\mask" (wildcards "*" and "?", without regard to case;
// "*.*" takes every name) or one name. Entries come sorted without regard to
// case, "." and ".." first (not in a drive root). Times are FILETIME (UTC);
// the short name stays empty. INVALID_HANDLE_VALUE when nothing is found,
// and GetLastError tells why: ERROR_FILE_NOT_FOUND (the folder was read and
// nothing matches, or the one name does not exist), ERROR_PATH_NOT_FOUND (no
// such folder), ERROR_ACCESS_DENIED (the folder may not be read). The folder
// is read when the search starts; each entry's record comes from one stat
// when the search reaches it. FindNextFileA answers 0 with
// ERROR_NO_MORE_FILES after the last entry.
ULong FindFirstFileA(const String& fileName, WIN32_FIND_DATAA& findData);
ULong FindNextFileA(ULong findFile, WIN32_FIND_DATAA& findData);
ULong FindClose(ULong findFile);

// The system error number that the last failing file search or close left
// (set, not cleared, by the calls that say so above).
ULong GetLastError();
void SetLastError(ULong errorCode);

// UTC -> local time by the offset in force at that instant.
Boolean FileTimeToLocalFileTime(const FILETIME& fileTime, FILETIME& localFileTime);
// False for a time beyond 0x7FFFFFFFFFFFFFFF.
Boolean FileTimeToSystemTime(const FILETIME& fileTime, SYSTEMTIME& systemTime);

// Drives: "C:", "C:\" (or "" for the current drive) over the drive table;
// anything else, or a letter without a drive, is DRIVE_NO_ROOT_DIR.
ULong GetDriveTypeA(const String& rootPathName);
// The volume holding a drive's folder: label, serial number, longest name,
// file-system flags and the file system's own type name ("ext4"). 0 when
// the drive is unknown or a text does not fit its buffer (nothing written).
ULong GetVolumeInformationA(const String& rootPathName, String& volumeNameBuffer, ULong volumeNameSize,
                            ULong& volumeSerialNumber, ULong& maximumComponentLength, ULong& fileSystemFlags,
                            String& fileSystemNameBuffer, ULong fileSystemNameSize);
ULong GetVolumeInformationA(const String& rootPathName, String& volumeNameBuffer, Long volumeNameSize,
                            Long& volumeSerialNumber, Long& maximumComponentLength, Long& fileSystemFlags,
                            String& fileSystemNameBuffer, Long fileSystemNameSize);
// Space for this user on a drive, in 512-byte sectors and clusters of the
// file system's allocation size (counts saturate at 0xFFFFFFFF).
ULong GetDiskFreeSpaceA(const String& rootPathName, ULong& sectorsPerCluster, ULong& bytesPerSector,
                        ULong& numberOfFreeClusters, ULong& totalNumberOfClusters);

// What a 32-bit program sees of the processors and memory: x86 hosts report
// the Intel architecture (0) and type 586; the user address space is 2 GB.
void GetSystemInfo(SYSTEM_INFO& systemInfo);
// Byte counts saturate at 4294967295.
void GlobalMemoryStatus(MEMORYSTATUS& buffer);
// Milliseconds since the system started, wrapping at 2^32.
ULong GetTickCount();
// The host name as Windows gives a computer name: upper case, at most 15
// bytes. `size` holds the buffer size; on success it becomes the name's
// length, when too small the size needed (NUL included) and the result is 0.
ULong GetComputerNameA(String& buffer, ULong& size);

namespace detail {
// Writes `text` into a by-reference buffer when it and its NUL fit both the
// size the caller gave and the buffer itself; false (buffer unchanged) else.
bool putText(String& buffer, ULong size, const std::string& text);
// A FILETIME from milliseconds since 1970 (UTC), and back.
FILETIME fileTimeFromMSecs(long long msecsSinceEpoch);
long long msecsFromFileTime(const FILETIME& fileTime);
// A UTC FILETIME as local "yyyy-mm-dd hh:mm:ss"; "" when it cannot be shown.
std::string localTimeText(const FILETIME& fileTime);
} // namespace detail

} // namespace rt::win32
