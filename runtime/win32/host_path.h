#pragma once
// Windows paths of the program as host paths, for the files the stand-ins
// open themselves (pictures, icons).
#include <string>

namespace rt::win32 {

// TODO(lead): replace by the drive-table conversion of os/ when merging; this
// is the only place the stand-ins convert a path.
std::string hostPathOf(const std::string& windowsPath);

} // namespace rt::win32
