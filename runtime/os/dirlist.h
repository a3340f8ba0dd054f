#pragma once
// The directory listing behind the list boxes' DirList: the entries of the
// folder that a file specification names, in the list-box format.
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

// A file name against a Windows mask ("*", "?", without regard to ASCII
// case; "*.*" also takes names without a dot).
bool maskMatches(std::string mask, const std::string& name);

} // namespace rt::os
