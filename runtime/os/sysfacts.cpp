/*
 * Gathers facts about a Linux host from /proc, /sys, /dev, /etc/os-release and POSIX calls. Small
 * text helpers (readText, lines, trim, keyValues) feed the detail parsers, which take file
 * contents as strings so they can be run on sample text. The public fact functions read the live
 * files, pass them through those parsers, then fill gaps from sysconf, uname, cpufreq and statvfs.
 * Volume facts join mountinfo, the /dev/disk link directories and the /sys block tree.
 * processorLoadPercent keeps its previous /proc/stat sample in function statics, so its answer
 * depends on when it was last called, by any caller.
 */
#include "os/sysfacts.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace rt::os {

namespace {

std::string readText(const std::string& path)
{
    // A missing or unreadable file gives an empty string, which every caller here treats as "no
    // data" rather than as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string trim(const std::string& s)
{
    // Only blanks, tabs, CR and LF count as whitespace; a string made only of them trims to empty.
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // getline drops the LF but keeps a CR before it, which is why callers trim; a last line
    // without a closing LF is still returned.
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// "key : value" lines (cpuinfo, meminfo) up to the first blank line when
// firstBlockOnly is set.
std::map<std::string, std::string> keyValues(const std::string& text, char sep, bool firstBlockOnly)
{
    std::map<std::string, std::string> kv;
    for (const std::string& l : lines(text)) {
        // In cpuinfo, blank lines separate the per-processor blocks. With firstBlockOnly, blank
        // lines before any pair are skipped and the first blank line after one ends the scan, so
        // only the first processor's block is kept.
        if (trim(l).empty()) {
            if (firstBlockOnly && !kv.empty())
                break;
            continue;
        }
        // The split is at the first separator, so "A=b=c" gives key "A" and value "b=c"; lines
        // without a separator are ignored.
        size_t p = l.find(sep);
        if (p == std::string::npos)
            continue;
        // emplace keeps the first value of a repeated key.
        kv.emplace(trim(l.substr(0, p)), trim(l.substr(p + 1)));
    }
    return kv;
}

long long toNumber(const std::string& s, long long fallback = 0)
{
    char* end = nullptr;
    // Reads leading decimal digits and ignores what follows, so "16384 kB" gives 16384; text that
    // starts with no number gives the fallback.
    long long v = std::strtoll(s.c_str(), &end, 10);
    return end == s.c_str() ? fallback : v;
}

// Mount points in /proc/self/mountinfo write blanks and the like as \ooo.
std::string unescapeOctal(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Three digits must follow the backslash; "/mnt/my\040disk" becomes "/mnt/my disk".
        // Anything else is copied unchanged.
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit((unsigned char)s[i + 1])
            && std::isdigit((unsigned char)s[i + 2]) && std::isdigit((unsigned char)s[i + 3])) {
            out += char(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// udev writes blanks in /dev/disk/by-label names as \x20.
std::string unescapeHex(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // "My\x20Disk" becomes "My Disk"; a backslash not followed by x and two hex digits is
        // copied unchanged.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && std::isxdigit((unsigned char)s[i + 2])
            && std::isxdigit((unsigned char)s[i + 3])) {
            out += char(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Mount {
    std::string mountPoint, fsType, source;
};

// The mount holding a canonical path: the longest mount point above it; of
// mounts stacked on one point the last one is the one seen.
bool mountOf(const std::string& path, Mount& found)
{
    size_t best = 0;
    bool any = false;
    // In each mountinfo line the fifth field is the mount point; after the lone "-" field come the
    // file-system type and the source.
    for (const std::string& l : lines(readText("/proc/self/mountinfo"))) {
        std::istringstream in(l);
        std::vector<std::string> f;
        for (std::string w; in >> w;)
            f.push_back(w);
        auto dash = std::find(f.begin(), f.end(), "-");
        // The f.end() - dash check makes sure dash[1] and dash[2] exist before they are read.
        if (f.size() < 5 || dash == f.end() || f.end() - dash < 3)
            continue;
        std::string mp = unescapeOctal(f[4]);
        // A mount point counts only at a component boundary: "/home" is above "/home/a" and
        // "/home" itself but not above "/homework".
        bool above = mp == "/" || path == mp || (path.size() > mp.size() && path.compare(0, mp.size(), mp) == 0
                                                 && path[mp.size()] == '/');
        // Using >= lets a later line of equal length replace an earlier one, so the topmost of
        // stacked mounts wins.
        if (above && mp.size() >= best) {
            best = mp.size();
            found = Mount{mp, dash[1], unescapeOctal(dash[2])};
            any = true;
        }
    }
    return any;
}

// The name of the /dev/disk/by-<kind> link that leads to a device.
std::string diskLinkName(const std::string& kind, const std::string& device)
{
    std::error_code ec;
    // Both the device and every link are made canonical, so a source given through a symlink still
    // matches the link that resolves to the same node.
    fs::path dev = fs::canonical(device, ec);
    if (ec)
        return {};
    // A missing directory leaves ec set and the loop empty, giving "".
    for (const auto& e : fs::directory_iterator("/dev/disk/by-" + kind, ec)) {
        std::error_code ec2;
        // Links that fail to resolve are skipped; the first one that resolves to the device gives
        // the name.
        if (fs::canonical(e.path(), ec2) == dev && !ec2)
            return e.path().filename().string();
    }
    return {};
}

// A block device's "removable" mark (a partition asks its disk).
bool removableDevice(dev_t dev)
{
    // /sys/dev/block/MAJOR:MINOR leads to the device's sysfs directory; a partition's directory
    // has a "partition" file and sits inside its disk's directory, hence "../removable".
    std::string base = "/sys/dev/block/" + std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
    std::error_code ec;
    if (!fs::exists(base, ec))
        return false;
    std::string file = fs::exists(base + "/partition", ec) ? base + "/../removable" : base + "/removable";
    // A missing file reads as empty and so counts as not removable.
    return trim(readText(file)) == "1";
}

} // namespace

// ---- parsers ----

namespace detail {

ProcessorFacts parseCpuInfo(const std::string& cpuinfo)
{
    ProcessorFacts p;
    auto kv = keyValues(cpuinfo, ':', true);
    // A missing key yields an empty string, so each fallback below tries the next field name.
    auto get = [&](const char* k) { auto it = kv.find(k); return it == kv.end() ? std::string() : it->second; };
    p.vendorId = get("vendor_id");
    if (p.vendorId.empty())
        p.vendorId = get("CPU implementer");
    p.modelName = get("model name");
    if (p.modelName.empty())
        p.modelName = get("Processor");
    if (p.modelName.empty())
        p.modelName = get("cpu model");
    // "2400.000" rounds to 2400; a missing field parses as 0, which processorFacts later replaces
    // from cpufreq.
    p.mhz = ULong(std::max(0L, std::lround(std::atof(get("cpu MHz").c_str()))));
    // Only x86-style cpuinfo has "cpu family"; family 6, model 158, stepping 10 gives "x86 Family
    // 6 Model 158 Stepping 10".
    if (kv.count("cpu family")) {
        p.family = int(toNumber(get("cpu family")));
        p.model = int(toNumber(get("model")));
        p.stepping = int(toNumber(get("stepping")));
        p.identifier = "x86 Family " + std::to_string(p.family) + " Model " + std::to_string(p.model)
                     + " Stepping " + std::to_string(p.stepping);
    } else {
        p.identifier = p.modelName;
    }
    // The count comes from every block, not just the first one kept in kv, by counting "processor
    // : N" lines.
    int n = 0;
    for (const std::string& l : lines(cpuinfo))
        if (l.compare(0, 9, "processor") == 0 && l.find(':') != std::string::npos)
            ++n;
    p.count = std::max(1, n);
    return p;
}

MemoryFacts parseMemInfo(const std::string& meminfo)
{
    auto kv = keyValues(meminfo, ':', false);
    // meminfo gives kB: "MemTotal: 16384 kB" becomes 16777216 bytes; missing or negative values
    // give 0.
    auto kb = [&](const char* k) -> std::uint64_t {
        auto it = kv.find(k);
        return it == kv.end() ? 0 : std::uint64_t(std::max(0LL, toNumber(it->second))) * 1024;
    };
    MemoryFacts m;
    m.totalPhys = kb("MemTotal");
    // Without MemAvailable, free plus buffers plus cached stands in for it. The min below keeps
    // available at most total, so the subtraction for loadPercent cannot wrap.
    m.availPhys = kv.count("MemAvailable") ? kb("MemAvailable") : kb("MemFree") + kb("Buffers") + kb("Cached");
    m.availPhys = std::min(m.availPhys, m.totalPhys);
    m.totalSwap = kb("SwapTotal");
    m.availSwap = std::min(kb("SwapFree"), m.totalSwap);
    // Total 8 GiB with 2 GiB available gives 75.
    if (m.totalPhys > 0)
        m.loadPercent = int(std::lround(double(m.totalPhys - m.availPhys) * 100.0 / double(m.totalPhys)));
    return m;
}

std::string parseOsReleaseName(const std::string& osRelease)
{
    auto kv = keyValues(osRelease, '=', false);
    for (const char* key : {"PRETTY_NAME", "NAME"}) {
        auto it = kv.find(key);
        if (it == kv.end())
            continue;
        std::string v = it->second;
        // One pair of matching quotes is removed: "\"Debian\"" gives Debian. An empty value falls
        // through to NAME, then to "Linux".
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        if (!v.empty())
            return v;
    }
    return "Linux";
}

void parseKernelRelease(const std::string& release, OsFacts& into)
{
    into.kernelRelease = release;
    // Reads up to three dot-separated numbers: "6.1.0-18-amd64" gives 6, 1, 0 and "5.15" gives 5,
    // 15, 0, because each part is zeroed before its digits are checked.
    int* parts[] = {&into.major, &into.minor, &into.patch};
    size_t i = 0;
    for (int* part : parts) {
        *part = 0;
        if (i >= release.size() || !std::isdigit((unsigned char)release[i]))
            break;
        while (i < release.size() && std::isdigit((unsigned char)release[i]))
            *part = *part * 10 + (release[i++] - '0');
        if (i >= release.size() || release[i] != '.')
            break;
        ++i;
    }
}

DriveKind driveKindOfFileSystem(const std::string& fsType)
{
    // Types not listed, such as ext4 or xfs, count as Fixed; pseudo file systems map to Unknown.
    static const std::map<std::string, DriveKind> kinds = {
        {"iso9660", DriveKind::CdRom},   {"udf", DriveKind::CdRom},
        {"nfs", DriveKind::Remote},      {"nfs4", DriveKind::Remote},     {"cifs", DriveKind::Remote},
        {"smb3", DriveKind::Remote},     {"smbfs", DriveKind::Remote},    {"9p", DriveKind::Remote},
        {"afs", DriveKind::Remote},      {"ceph", DriveKind::Remote},     {"glusterfs", DriveKind::Remote},
        {"davfs", DriveKind::Remote},    {"fuse.sshfs", DriveKind::Remote}, {"fuse.rclone", DriveKind::Remote},
        {"tmpfs", DriveKind::RamDisk},   {"ramfs", DriveKind::RamDisk},
        {"proc", DriveKind::Unknown},    {"sysfs", DriveKind::Unknown},   {"devtmpfs", DriveKind::Unknown},
        {"devpts", DriveKind::Unknown},  {"cgroup", DriveKind::Unknown},  {"cgroup2", DriveKind::Unknown},
        {"debugfs", DriveKind::Unknown}, {"tracefs", DriveKind::Unknown}, {"securityfs", DriveKind::Unknown},
        {"configfs", DriveKind::Unknown}, {"mqueue", DriveKind::Unknown}, {"autofs", DriveKind::Unknown},
    };
    auto it = kinds.find(fsType);
    return it == kinds.end() ? DriveKind::Fixed : it->second;
}

bool parseStatTotals(const std::string& stat, std::uint64_t& busy, std::uint64_t& total)
{
    for (const std::string& l : lines(stat)) {
        std::istringstream in(l);
        std::string name;
        // Only the aggregate "cpu" line is used; "cpu0" and the like differ in name and are
        // skipped.
        if (!(in >> name) || name != "cpu")
            continue;
        // user nice system idle iowait irq softirq steal (guest time is inside user)
        std::uint64_t v[8] = {};
        int n = 0;
        while (n < 8 && in >> v[n])
            ++n;
        // With fewer than four numbers the line is unusable; busy and total are left as they were.
        if (n < 4)
            return false;
        total = 0;
        for (int i = 0; i < n; ++i)
            total += v[i];
        // Busy is everything but idle and iowait: 100 0 50 800 50 gives total 1000, busy 150.
        busy = total - v[3] - (n > 4 ? v[4] : 0);
        return true;
    }
    return false;
}

ULong serialFromUuid(const std::string& uuid)
{
    // Takes the first eight hex digits, skipping dashes: "1234-ABCD" gives 0x1234ABCD. Any other
    // character before the eighth digit gives 0, as does a UUID with no digits.
    std::string hex;
    for (char c : uuid) {
        if (c == '-')
            continue;
        if (!std::isxdigit((unsigned char)c))
            return 0;
        hex += c;
        if (hex.size() == 8)
            break;
    }
    return hex.empty() ? 0 : ULong(std::stoul(hex, nullptr, 16));
}

} // namespace detail

// ---- facts ----

std::string computerName()
{
    // The buffer is zero-filled and one byte longer than the length passed, so the name stays
    // NUL-terminated even when truncated.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return {};
    return buf;
}

ProcessorFacts processorFacts()
{
    ProcessorFacts p = detail::parseCpuInfo(readText("/proc/cpuinfo"));
    // The online processor count from sysconf replaces the cpuinfo count when the system gives
    // one.
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0)
        p.count = int(online);
    struct utsname u {};
    if (uname(&u) == 0)
        p.architecture = u.machine;
    long page = sysconf(_SC_PAGESIZE);
    if (page > 0)
        p.pageSize = ULong(page);
    // cpufreq gives kHz: 3600000 becomes 3600 MHz; a missing file leaves 0.
    if (p.mhz == 0) {
        long long khz = toNumber(trim(readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")));
        p.mhz = ULong(std::max(0LL, khz / 1000));
    }
    // When cpuinfo gave neither family nor model name, the architecture serves as identifier.
    if (p.identifier.empty())
        p.identifier = p.architecture;
    return p;
}

MemoryFacts memoryFacts() { return detail::parseMemInfo(readText("/proc/meminfo")); }

OsFacts osFacts()
{
    OsFacts o;
    struct utsname u {};
    if (uname(&u) == 0)
        detail::parseKernelRelease(u.release, o);
    std::string rel = readText("/etc/os-release");
    // /usr/lib/os-release is read when /etc/os-release is missing or empty.
    if (rel.empty())
        rel = readText("/usr/lib/os-release");
    o.distributionName = detail::parseOsReleaseName(rel);
    return o;
}

std::uint64_t uptimeMs()
{
    struct timespec ts {};
    // CLOCK_BOOTTIME counts time spent suspended, CLOCK_MONOTONIC does not; if both fail ts stays
    // zero and 0 is returned.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000 + std::uint64_t(ts.tv_nsec) / 1000000;
}

DiskFacts diskFacts(const std::string& folder)
{
    DiskFacts d;
    struct statvfs v {};
    if (statvfs(folder.c_str(), &v) != 0)
        return d;
    // Block counts are in units of f_frsize; f_bsize is used when it is 0. 1000 blocks of 4096
    // bytes give 4096000 bytes.
    std::uint64_t unit = v.f_frsize ? v.f_frsize : v.f_bsize;
    d.ok = true;
    d.clusterSize = unit;
    d.totalBytes = std::uint64_t(v.f_blocks) * unit;
    d.freeBytes = std::uint64_t(v.f_bfree) * unit;
    d.availableBytes = std::uint64_t(v.f_bavail) * unit;
    return d;
}

VolumeFacts volumeFacts(const std::string& folder)
{
    VolumeFacts vf;
    // NoRoot is what remains when the folder cannot be resolved or stat fails.
    vf.kind = DriveKind::NoRoot;
    std::error_code ec;
    // The canonical path has symlinks resolved so it can be compared with mountinfo's mount
    // points.
    std::string path = fs::canonical(folder, ec).string();
    struct stat st {};
    if (ec || stat(path.c_str(), &st) != 0)
        return vf;
    Mount m;
    // When no mount matches, the folder is taken to sit on "/" with an unknown type, reported as
    // Fixed.
    if (!mountOf(path, m))
        m = Mount{"/", "", ""};
    vf.ok = true;
    vf.mountPoint = m.mountPoint;
    vf.device = m.source;
    vf.fileSystem = m.fsType;
    vf.kind = m.fsType.empty() ? DriveKind::Fixed : detail::driveKindOfFileSystem(m.fsType);
    // The removable check uses the device number of the folder itself and only refines Fixed
    // kinds.
    if (vf.kind == DriveKind::Fixed && removableDevice(st.st_dev))
        vf.kind = DriveKind::Removable;
    // Only sources that are device paths can have /dev/disk links; sources like "tmpfs" or
    // "server:/share" are skipped.
    if (!m.source.empty() && m.source[0] == '/') {
        vf.label = unescapeHex(diskLinkName("label", m.source));
        vf.serial = detail::serialFromUuid(diskLinkName("uuid", m.source));
    }
    struct statvfs v {};
    if (statvfs(path.c_str(), &v) == 0) {
        // Without a UUID serial the file-system id, cut to 32 bits, serves instead.
        if (vf.serial == 0)
            vf.serial = ULong(v.f_fsid);
        vf.maxComponentLength = ULong(v.f_namemax);
        vf.readOnly = (v.f_flag & ST_RDONLY) != 0;
    }
    return vf;
}

DriveKind driveKind(const std::string& folder) { return volumeFacts(folder).kind; }

std::string userName()
{
    // The passwd entry of the effective user comes first, then USER, then LOGNAME; empty when none
    // gives a name.
    if (struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    for (const char* var : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v)
            return v;
    return {};
}

int processorLoadPercent()
{
    // The previous sample lives in statics; on the first call they are zero, so the result is the
    // average since boot.
    static std::uint64_t lastBusy = 0, lastTotal = 0;
    static int lastLoad = 0;
    std::uint64_t busy = 0, total = 0;
    if (!detail::parseStatTotals(readText("/proc/stat"), busy, total))
        return lastLoad;
    // When the counters did not advance, the previous load is returned, yet the new sample still
    // replaces the old one. Busy 150 to 250 over total 1000 to 1400 gives 25.
    if (total > lastTotal && busy >= lastBusy) {
        lastLoad = int(std::lround(double(busy - lastBusy) * 100.0 / double(total - lastTotal)));
        lastLoad = std::clamp(lastLoad, 0, 100);
    }
    lastBusy = busy;
    lastTotal = total;
    return lastLoad;
}

int audioOutputDevices()
{
    // Sound device nodes named pcmC<card>D<device> end in "p" for playback; capture nodes do not
    // match. A missing /dev/snd gives 0.
    static const std::regex playback("pcmC\\d+D\\d+p");
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/dev/snd", ec))
        if (std::regex_match(e.path().filename().string(), playback))
            ++n;
    return n;
}

} // namespace rt::os
