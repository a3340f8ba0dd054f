#pragma once
// The report engine's few contacts with the file system, on the runtime's
// path conversion (drive table), code-page fallback and atomic writes.
#include <QString>

#include <string>

namespace rt::report {

// A program path (drive "C:" is the root, "\" separates) as a local path.
QString localPath(const std::string& programPath);

// The local file for a program path; a name that does not exist as written
// is looked for again without regard to case (resource files).
QString existingLocalFile(const std::string& programPath);

// A file named by its local path (the engine's own definitions), matched
// without regard to case where it is not there as written; empty when
// missing. Local paths never go through the drive table: read as Windows
// paths they would be taken on whichever drive is current.
QString existingOwnFile(const std::string& localPath);

// The local file of a picture that a report names, found inside the drive
// table only (a report from elsewhere may name any path): a drive path, or a
// relative name that does not climb above its drive's root; a relative name
// that is not there is one of the program's own files, looked for in the
// program folder (empty when neither has it).
QString existingPictureFile(const std::string& programPath);

// Reads a regular file of at most `limit` bytes; false otherwise.
bool readFileLimited(const QString& path, std::string& out, qint64 limit);

// Text bytes as UTF-8: valid UTF-8 stays, anything else is read as GB18030;
// a leading byte-order mark is dropped.
std::string toUtf8Text(const std::string& bytes);

// Writes the bytes atomically (a temporary file renamed over the target).
bool writeFileAtomic(const QString& path, const std::string& bytes);

} // namespace rt::report
