/*
 * Checks the rt::os host-fact functions against the running machine and their text parsers against
 * fixed samples. The live tests check only bounds: values are nonzero, available amounts do not
 * exceed totals, and percentages stay within 0..100. The parser tests feed /proc-style text and
 * os-release text and expect exact numbers, so a change to the parsing arithmetic shows up as a
 * mismatch there. saturate32 clamps 64-bit counts into 32-bit results.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "os/sysfacts.h"

namespace {

using namespace rt::os;
using rt::ULong;

TEST(SysFacts, TheHostAnswersPlausibly)
{
    EXPECT_FALSE(computerName().empty());
    EXPECT_FALSE(userName().empty());

    ProcessorFacts p = processorFacts();
    EXPECT_GE(p.count, 1);
    EXPECT_FALSE(p.architecture.empty());
    EXPECT_FALSE(p.identifier.empty());
    EXPECT_GT(p.pageSize, 0u);

    MemoryFacts m = memoryFacts();
    EXPECT_GT(m.totalPhys, 0u);
    EXPECT_LE(m.availPhys, m.totalPhys);
    EXPECT_LE(m.availSwap, m.totalSwap);
    EXPECT_GE(m.loadPercent, 0);
    EXPECT_LE(m.loadPercent, 100);

    OsFacts o = osFacts();
    EXPECT_GT(o.major, 0);
    EXPECT_FALSE(o.kernelRelease.empty());
    EXPECT_FALSE(o.distributionName.empty());

    std::uint64_t up = uptimeMs();
    EXPECT_GT(up, 0u);
    EXPECT_LE(ULong(up) - tickCount(), 1000u);  // the same clock, wrapped

    // The call is made twice so that both the first reading and a following one must stay within
    // 0..100.
    for (int i = 0; i < 2; ++i) {
        int load = processorLoadPercent();
        EXPECT_GE(load, 0);
        EXPECT_LE(load, 100);
    }
    EXPECT_GE(audioOutputDevices(), 0);
}

TEST(SysFacts, DisksAndVolumesOfAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string folder = dir.path().toStdString();

    DiskFacts d = diskFacts(folder);
    ASSERT_TRUE(d.ok);
    EXPECT_GT(d.totalBytes, 0u);
    EXPECT_GT(d.clusterSize, 0u);
    EXPECT_LE(d.freeBytes, d.totalBytes);
    EXPECT_LE(d.availableBytes, d.freeBytes);

    VolumeFacts v = volumeFacts(folder);
    ASSERT_TRUE(v.ok);
    EXPECT_FALSE(v.mountPoint.empty());
    // The folder must start with its mount point: the first mountPoint.size() characters of the
    // path must equal it.
    EXPECT_EQ(folder.compare(0, v.mountPoint.size(), v.mountPoint), 0);
    EXPECT_GT(v.maxComponentLength, 0u);
    EXPECT_NE(v.kind, DriveKind::NoRoot);

    // The longest mount point wins: /proc lies on "/" but is a mount of its own.
    VolumeFacts proc = volumeFacts("/proc/self");
    ASSERT_TRUE(proc.ok);
    EXPECT_EQ(proc.mountPoint, "/proc");
    EXPECT_EQ(proc.fileSystem, "proc");

    EXPECT_FALSE(diskFacts(folder + "/missing").ok);
    EXPECT_FALSE(volumeFacts(folder + "/missing").ok);
    EXPECT_EQ(driveKind(folder + "/missing"), DriveKind::NoRoot);
}

TEST(SysFacts, ValuesSaturateAt32Bits)
{
    struct Case { std::uint64_t in; ULong out; };
    // Values up to 4294967295 pass through unchanged, for example 2147483648. Anything larger
    // clamps, so 4294967296 (2^32) and 5368709120 both give 4294967295.
    for (Case c : {Case{0, 0}, Case{4294967295ull, 4294967295u}, Case{4294967296ull, 4294967295u},
                   Case{5368709120ull, 4294967295u}, Case{2147483648ull, 2147483648u}})
        EXPECT_EQ(saturate32(c.in), c.out) << c.in;
}

TEST(SysFactsParsers, ProcessorOfX86AndArmHosts)
{
    ProcessorFacts x86 = detail::parseCpuInfo(
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
        "model name\t: Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz\nstepping\t: 10\ncpu MHz\t\t: 2807.996\n\n"
        "processor\t: 1\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\ncpu MHz\t\t: 900.0\n");
    EXPECT_EQ(x86.vendorId, "GenuineIntel");
    EXPECT_EQ(x86.modelName, "Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz");
    EXPECT_EQ(x86.identifier, "x86 Family 6 Model 158 Stepping 10");
    // The MHz figure comes from the first processor block: 2807.996 rounds to 2808, and the second
    // block's 900.0 is not used. The count is the number of processor entries, here 2.
    EXPECT_EQ(x86.mhz, 2808u);
    EXPECT_EQ(x86.count, 2);

    ProcessorFacts arm = detail::parseCpuInfo(
        "processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\nCPU part\t: 0xd08\n\n"
        "processor\t: 1\nBogoMIPS\t: 48.00\n");
    // Without a vendor_id line, the CPU implementer value stands in for the vendor. With no cpu
    // MHz line, mhz stays 0.
    EXPECT_EQ(arm.vendorId, "0x41");
    EXPECT_EQ(arm.mhz, 0u);
    EXPECT_EQ(arm.count, 2);
}

TEST(SysFactsParsers, MemoryWithAndWithoutAvailableLine)
{
    MemoryFacts m = detail::parseMemInfo("MemTotal:  8000000 kB\nMemFree: 1000000 kB\n"
                                         "MemAvailable: 2000000 kB\nSwapTotal: 6000000 kB\nSwapFree: 6000000 kB\n");
    // Each kB figure is multiplied by 1024: 8000000 kB gives 8192000000 bytes. The load is the
    // share not available: (8000000 − 2000000) / 8000000 = 75 %.
    EXPECT_EQ(m.totalPhys, 8192000000ull);
    EXPECT_EQ(m.availPhys, 2048000000ull);
    EXPECT_EQ(m.totalSwap, 6144000000ull);
    EXPECT_EQ(m.loadPercent, 75);
    EXPECT_EQ(saturate32(m.totalPhys), 4294967295u);

    MemoryFacts old = detail::parseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 100 kB\nCached: 300 kB\n");
    // Without MemAvailable, the available amount is MemFree + Buffers + Cached = 500 kB, which is
    // 512000 bytes. The load is then (1000 − 500) / 1000 = 50 %.
    EXPECT_EQ(old.availPhys, 500u * 1024);
    EXPECT_EQ(old.loadPercent, 50);

    // Empty input gives a zero total, and the load comes out 0 rather than failing.
    EXPECT_EQ(detail::parseMemInfo("").loadPercent, 0);
}

TEST(SysFactsParsers, OperatingSystemNamesAndVersions)
{
    EXPECT_EQ(detail::parseOsReleaseName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(detail::parseOsReleaseName("NAME=Alpine\n"), "Alpine");
    // PRETTY_NAME wins over NAME, and surrounding quotes are dropped. With neither line, the name
    // falls back to "Linux".
    EXPECT_EQ(detail::parseOsReleaseName(""), "Linux");

    struct Case { const char* release; int major, minor, patch; };
    // Text after the numbers is ignored, as in "-18-amd64" or "+". A missing patch becomes 0, and
    // an unparsable release leaves all three at 0.
    for (Case c : {Case{"6.1.0-18-amd64", 6, 1, 0}, Case{"5.15", 5, 15, 0}, Case{"4.19.112+", 4, 19, 112},
                   Case{"weird", 0, 0, 0}}) {
        OsFacts o;
        detail::parseKernelRelease(c.release, o);
        EXPECT_EQ(o.major, c.major) << c.release;
        EXPECT_EQ(o.minor, c.minor) << c.release;
        EXPECT_EQ(o.patch, c.patch) << c.release;
    }
}

TEST(SysFactsParsers, DriveKindsSerialsAndLoad)
{
    struct Case { const char* fs; DriveKind kind; };
    for (Case c : {Case{"ext4", DriveKind::Fixed}, Case{"btrfs", DriveKind::Fixed}, Case{"iso9660", DriveKind::CdRom},
                   Case{"nfs4", DriveKind::Remote}, Case{"cifs", DriveKind::Remote}, Case{"tmpfs", DriveKind::RamDisk},
                   Case{"proc", DriveKind::Unknown}})
        EXPECT_EQ(detail::driveKindOfFileSystem(c.fs), c.kind) << c.fs;

    // The result takes the first eight hex digits with dashes skipped: "1234-ABCD" gives
    // 0x1234ABCD. Text that is not hex, or empty text, gives 0.
    EXPECT_EQ(detail::serialFromUuid("1234-ABCD"), 0x1234ABCDu);
    EXPECT_EQ(detail::serialFromUuid("a1b2c3d4-e5f6-7890-abcd-ef0123456789"), 0xA1B2C3D4u);
    EXPECT_EQ(detail::serialFromUuid("not-a-uuid"), 0u);
    EXPECT_EQ(detail::serialFromUuid(""), 0u);

    std::uint64_t busy = 0, total = 0;
    // Only the aggregate "cpu" line counts. The total is 100+0+50+800+50 = 1000, and busy is 1000
    // minus idle 800 minus I/O wait 50 = 150.
    ASSERT_TRUE(detail::parseStatTotals("cpu  100 0 50 800 50 0 0 0 0 0\ncpu0 1 2 3 4\n", busy, total));
    EXPECT_EQ(total, 1000u);
    EXPECT_EQ(busy, 150u);  // idle and waiting for I/O are not busy
    // Input with no "cpu" line makes the function return false.
    EXPECT_FALSE(detail::parseStatTotals("intr 1 2 3\n", busy, total));
}

} // namespace
