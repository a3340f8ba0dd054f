#pragma once
// INI files: sections "[name]" of "key=value" lines, matched without regard
// to case. Writing keeps every other line (comments, blank lines, lines that
// do not read as keys) and replaces the file atomically. A name without a
// folder is taken in the current folder, except "WIN.INI", which is the
// Windows folder's file in the runtime home.
#include <string>

#include "core/types.h"

namespace rt {

// The value of the key (spaces around it removed), or `default_` when the
// file, the section or the key is missing or the file is not a text file.
String ProfileString(const String& file, const String& section, const String& key, const String& default_);

// Writes the key, creating the file, the section and the key as needed;
// 1 or -1. Refused (-1): a file that is not text (NUL bytes), a section with
// "]" or a line break, a key with "=" or a line break, a value with a line
// break (they would make other lines of the file).
Integer SetProfileString(const String& file, const String& section, const String& key, const String& value);

} // namespace rt

namespace rt::os {

// The host path an INI file name stands for (see above); "" when none.
std::string profileHostPath(const std::string& file);

} // namespace rt::os
