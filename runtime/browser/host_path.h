#pragma once
// Program paths are Windows paths; the browser and the database file meet
// the host's file system through this one conversion.
#include <string>

namespace rt::browser {

// "C:\help\index.htm" -> "/help/index.htm"; "\" becomes "/", drive C: is the
// root. Other drives and relative paths keep their form with "/" separators.
// Lead: replace with the os folder's drive-table conversion when it lands.
std::string hostPath(const std::string& programPath);

} // namespace rt::browser
