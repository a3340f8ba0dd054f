#pragma once
// Facts about the host: computer, processor, memory, operating system, uptime,
// disks and volumes, the user, processor load and sound outputs. Each call
// asks the system afresh. Sizes are 64-bit; saturate32 gives the 32-bit value
// that a caller with 32-bit fields reports.
#include <cstdint>
#include <string>

#include "core/types.h"

namespace rt::os {

// The value, or 0xFFFFFFFF when it does not fit in 32 bits.
inline ULong saturate32(std::uint64_t v) { return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : ULong(v); }

// The host name; empty when the system gives none.
std::string computerName();

struct ProcessorFacts {
    std::string vendorId;      // "GenuineIntel", "AuthenticAMD", ...; may be empty
    std::string modelName;     // the marketing name, e.g. "Intel(R) Core(TM) i5 ..."
    std::string identifier;    // "<arch> Family F Model M Stepping S" where known, else modelName
    std::string architecture;  // "x86_64", "i686", "aarch64", ...
    int count = 1;             // logical processors online, at least 1
    int family = 0, model = 0, stepping = 0;
    ULong mhz = 0;             // clock of the first processor; 0 when unknown
    ULong pageSize = 4096;
};
ProcessorFacts processorFacts();

struct MemoryFacts {
    std::uint64_t totalPhys = 0, availPhys = 0;  // bytes
    std::uint64_t totalSwap = 0, availSwap = 0;  // bytes
    int loadPercent = 0;                         // share of physical memory in use, 0..100
};
MemoryFacts memoryFacts();

struct OsFacts {
    int major = 0, minor = 0, patch = 0;  // kernel version numbers
    std::string kernelRelease;            // "6.1.0-18-amd64"
    std::string distributionName;         // "Debian GNU/Linux 12 (bookworm)"; "Linux" when unknown
};
OsFacts osFacts();

// Milliseconds since the system started, and the same wrapped to 32 bits.
std::uint64_t uptimeMs();
inline ULong tickCount() { return ULong(uptimeMs()); }

// Space of the file system holding a host folder.
struct DiskFacts {
    bool ok = false;
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;       // free on the file system
    std::uint64_t availableBytes = 0;  // free for this user
    std::uint64_t clusterSize = 0;     // bytes per allocation unit
};
DiskFacts diskFacts(const std::string& folder);

// What the kind of the volume holding a folder looks like, with the numbers
// GetDriveType answers.
enum class DriveKind { Unknown = 0, NoRoot = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct VolumeFacts {
    bool ok = false;
    std::string mountPoint;
    std::string device;      // the mount's source, e.g. "/dev/sda1"
    std::string fileSystem;  // the mount's type, e.g. "ext4"
    std::string label;       // empty when the volume has none
    ULong serial = 0;        // from the volume's UUID, else from the file-system id
    ULong maxComponentLength = 255;
    bool readOnly = false;
    DriveKind kind = DriveKind::Unknown;
};
// Facts of the mount holding a host folder; ok false (kind NoRoot) when the
// folder does not exist.
VolumeFacts volumeFacts(const std::string& folder);
DriveKind driveKind(const std::string& folder);

// The name of the user running the program.
std::string userName();

// Processor load in percent: busy share of the time since the previous call
// (since start-up on the first call).
int processorLoadPercent();

// Sound output devices: the playback devices of the sound system.
int audioOutputDevices();

// The parsers behind the facts, for hosts' files given as text.
namespace detail {
ProcessorFacts parseCpuInfo(const std::string& cpuinfo);
MemoryFacts parseMemInfo(const std::string& meminfo);
std::string parseOsReleaseName(const std::string& osRelease);
void parseKernelRelease(const std::string& release, OsFacts& into);
// The drive kind a mount's file-system type says, before any device check.
DriveKind driveKindOfFileSystem(const std::string& fsType);
// Busy and total jiffies of the "cpu" line of /proc/stat.
bool parseStatTotals(const std::string& stat, std::uint64_t& busy, std::uint64_t& total);
// A serial number out of a volume UUID ("1234-ABCD", "a1b2c3d4-...").
ULong serialFromUuid(const std::string& uuid);
} // namespace detail

} // namespace rt::os
