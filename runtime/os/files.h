#pragma once
// The runtime's file functions over file numbers. Names are Windows paths
// (see paths.h). A bad file number, a file that cannot be opened and a call
// that does not fit the way the file was opened give -1, never a crash.
#include "core/types.h"

namespace rt {

enum class FileMode { LineMode, StreamMode };
enum class FileAccess { Read, Write };
// Locks are accepted and not enforced: one program, one user.
enum class FileLock { LockReadWrite, LockRead, LockWrite, Shared };
enum class WriteMode { Append, Replace };
enum class SeekType { FromBeginning, FromCurrent, FromEnd };

// A file number from 1 on, or -1. Reading needs an existing file; writing
// creates a missing file (not a missing folder), replaces or appends.
Integer FileOpen(const String& name, FileMode mode = FileMode::LineMode, FileAccess access = FileAccess::Read,
                 FileLock lock = FileLock::LockReadWrite, WriteMode writemode = WriteMode::Append);

// Line mode: the bytes up to the next CR or LF (CR LF counts as one line
// end), returned as they are in the file; the result is the line's length.
// Stream mode: the rest of the file, as text (UTF-8, or GB18030 decoded when
// the bytes are not UTF-8); the result is the number of bytes read from the
// file. Either way the text ends at its first NUL byte; -100 at the end of the
// file, -1 on failure.
Long FileRead(Integer fileNo, String& variable);
// As FileRead, into a blob: every byte, NUL bytes and all.
Long FileReadBlob(Integer fileNo, Blob& variable);

// Writes the bytes (line mode adds CR LF); the result is the number of bytes
// of `variable` written, -1 on failure.
Long FileWrite(Integer fileNo, const String& variable);

// Moves the position; the result is the new position from the beginning.
// A position before the start of the file becomes the start.
Long FileSeek(Integer fileNo, Long position, SeekType origin = SeekType::FromBeginning);

Integer FileClose(Integer fileNo);

// Length in bytes; -1 when it is no file that can be opened (missing, a folder)
// and for a file of 2 GiB or more, whose length a long cannot hold.
Long FileLength(const String& name);
// True for a file that is there but too large for FileLength (2 GiB or more):
// callers that measure files tell it from a missing one with this.
Boolean FileTooLarge(const String& name);
Boolean FileExists(const String& name);
Boolean FileDelete(const String& name);

} // namespace rt
