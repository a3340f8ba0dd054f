#pragma once
// The directory listing behind the list boxes' DirList: the entries of the
// folder that a file specification names, in the list-box format; and the
// folder read and name order that it shares with the file search.
#include <string>
#include <vector>

#include "core/types.h"

namespace rt::os {

struct DirListResult {
    bool ok = false;                  // false: the folder could not be listed
    std::vector<std::string> entries; // in list order
    std::string folder;               // the folder listed, as a Windows path
};

// fileSpec: a folder and a mask ("C:\Music\*", "\*", "*.mp3", or a folder
// alone). fileType sums the list-box flags: 1 read-only files, 2 hidden
// files, 4 system files, 16 folders, 32 archive, 16384 drives, 32768
// exclusive (only the named kinds; without it ordinary files are always
// listed, read-only ones included). The folder listed becomes the current
// folder. Entries: "[..]" for a folder that is not a drive root, then the
// folders as "[name]", then the files, each sorted without regard to case,
// then the drives as "[-c-]". The mask applies to files only.
DirListResult dirList(const std::string& fileSpec, ULong fileType);

// One entry of a folder: its name as the system shows it and what it is
// (links taken to what they lead to).
struct FolderEntry {
    std::string name;
    bool folder = false;
    bool regular = false;
    bool readOnly = false; // no write permission bit at all; only looked up when asked
};

// The entries of a host folder but "." and "..", in the order the file
// system gives them, from one read of it: the kind of most entries comes
// with the read; a link, or a file system that does not say, costs one stat.
// The permission bits are read only when `withReadOnly`. False when the
// folder cannot be opened.
bool readFolder(const std::string& hostFolder, bool withReadOnly, std::vector<FolderEntry>& out);

// Sorts names without regard to case; names that differ only in case go in
// byte order.
void sortNoCase(std::vector<std::string>& names);

// A file name against a Windows mask ("*", "?", without regard to ASCII
// case; "*.*" also takes names without a dot).
bool maskMatches(std::string mask, const std::string& name);

} // namespace rt::os
