#pragma once
// Files that replace a file as a whole (the runtime's stores, saved reports,
// print jobs, copies): the bytes go to a new file beside the target, every
// write is checked, the new file is flushed and synced to the disk, and only
// then is it renamed over the target. A write that fails or comes up short
// (a full disk, a file size limit) removes the new file and leaves the
// target exactly as it was.
#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace rt::os {

class AtomicFile {
public:
    explicit AtomicFile(std::string hostPath);
    ~AtomicFile(); // a file that was not committed is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the new file beside the target. It takes the target's
    // permissions, or `mode` when given; a new name gets the usual ones.
    bool open(std::optional<mode_t> mode = std::nullopt);
    // Buffered; false once anything has failed, and every later call fails too.
    bool write(const char* data, std::size_t size);
    // Writes what is buffered, syncs, closes and renames over the target.
    // False when any of it (or an earlier write) failed: the target is then
    // untouched and the new file gone.
    bool commit();
    // Drops the new file; the target stays as it was.
    void cancel();

private:
    bool failed() const { return error_ != 0; }
    bool flushBuffer();
    bool fail(int error);

    std::string target_;
    std::string temporary_;
    std::string buffer_;
    int fd_ = -1;
    int error_ = 0; // the system's error number of the first failure
};

// The whole of `bytes` as the new content of the file, through AtomicFile.
bool writeFileAtomically(const std::string& hostPath, const std::string& bytes);

// A copy of a regular file with its permissions, made the same way: an
// existing target is replaced only by a complete copy.
bool copyFileAtomically(const std::string& fromHostPath, const std::string& toHostPath);

// The whole file, or nullopt when it cannot be read (missing, a folder ...).
std::optional<std::string> readWholeFile(const std::string& hostPath);

} // namespace rt::os
