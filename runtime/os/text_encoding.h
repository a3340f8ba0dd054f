#pragma once
// Text read from files: UTF-8 is the system code page; files that are not
// valid UTF-8 were most likely written by the Windows version in GBK, so they
// are read as GB18030 (the superset of GBK).
#include <optional>
#include <string>

namespace rt::os {

bool isValidUtf8(const std::string& bytes);

// The bytes as UTF-8 text: unchanged when they are valid UTF-8, else decoded
// as GB18030 (a byte that is not part of a valid sequence becomes U+FFFD).
std::string decodeText(const std::string& bytes);

// UTF-8 text as GB18030 bytes, for writing back into a file read that way;
// nullopt when the text is not valid UTF-8.
std::optional<std::string> encodeGb18030(const std::string& utf8);

} // namespace rt::os
