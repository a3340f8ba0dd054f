#pragma once
// The runtime's own stores (registry, INI files, drive table) are written as
// a whole to a temporary file beside the target, which then replaces it: a
// failed write leaves the old content as it was.
#include <optional>
#include <string>

namespace rt::os {

bool writeFileAtomically(const std::string& hostPath, const std::string& bytes);

// The whole file, or nullopt when it cannot be read (missing, a folder ...).
std::optional<std::string> readWholeFile(const std::string& hostPath);

} // namespace rt::os
