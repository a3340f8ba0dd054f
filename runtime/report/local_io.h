#pragma once
// The report engine's few contacts with the file system. The path conversion
// and the text decoding are stand-ins until the runtime's own helpers for
// program paths and code pages exist: replace them there, keep the callers.
#include <QString>

#include <string>

namespace rt::report {

// A program path (drive "C:" is the root, "\" separates) as a local path.
// TODO(lead): replace with the os helper's conversion (drive table).
QString localPath(const std::string& programPath);

// The local file for a program path; a name that does not exist as written
// is looked for again without regard to case (resource files).
QString existingLocalFile(const std::string& programPath);

// Reads a regular file of at most `limit` bytes; false otherwise.
bool readFileLimited(const QString& path, std::string& out, qint64 limit);

// Text bytes as UTF-8: valid UTF-8 stays, anything else is read as GB18030.
// TODO(lead): replace with the runtime's code-page helper once it exists.
std::string toUtf8Text(const std::string& bytes);

// Writes the bytes atomically (a temporary file renamed over the target).
bool writeFileAtomic(const QString& path, const std::string& bytes);

} // namespace rt::report
