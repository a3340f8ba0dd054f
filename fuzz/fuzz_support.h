#pragma once
// What every fuzz target needs: a Qt application on the offscreen platform,
// a private runtime home and a scratch folder, made once per process.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Sets up the process on the first call; the scratch folder's host path.
const std::string& scratch();
// Writes the bytes as a file of the scratch folder; its host path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);

} // namespace fuzzing
