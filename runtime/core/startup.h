#pragma once
// Runtime start-up: the program's folder becomes the current folder and the
// runtime home is made ready before the application object is created.
#include <string>

namespace rt {

void startRuntime(const std::string& argv0);

// The folder that holds the executable (the program folder), as a host path.
const std::string& programFolder();

} // namespace rt
