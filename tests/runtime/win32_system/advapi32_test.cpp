#include <gtest/gtest.h>

#include <QPrinterInfo>

#include <cstdlib>
#include <string>

#include "os/printers.h"
#include "os/profile.h"
#include "os/registry.h"
#include "os/sysfacts.h"
#include "runtime/os/os_fixture.h"
#include "win32/advapi32.h"
#include "win32/memory.h"

using namespace rt;
using namespace rt::win32;

namespace {

class Advapi32 : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        seedSystemRegistry();
    }
};

const char* const kNt = "Software\\Microsoft\\Windows NT\\CurrentVersion";

} // namespace

TEST_F(Advapi32, SeededValuesReadAsTheProgramReadsThem)
{
    // The program's own registry read (of_getcpuinfo, of_getosversion ...).
    String cpu;
    RegistryGet("HKEY_LOCAL_MACHINE\\Hardware\\Description\\System\\CentralProcessor\\0", "Identifier", cpu);
    EXPECT_EQ(cpu, os::processorFacts().identifier);
    RegistryGet("HKEY_LOCAL_MACHINE\\Hardware\\Description\\System\\CentralProcessor\\0", "VendorIdentifier", cpu);
    EXPECT_EQ(cpu, os::processorFacts().vendorId);
    String product;
    RegistryGet("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\ProductOptions", "ProductType", product);
    EXPECT_EQ(product, "WinNT");
    String version;
    EXPECT_EQ(RegistryGet(std::string("HKEY_LOCAL_MACHINE\\") + kNt, "VersionNumber", version), 1);
    os::OsFacts facts = os::osFacts();
    EXPECT_EQ(version, std::to_string(facts.major) + "." + std::to_string(facts.minor) + "." + std::to_string(facts.patch));

    // Through the key handles, with the buffer rules.
    ULong key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "software\\microsoft\\windows nt\\currentversion", key), ERROR_SUCCESS);
    ASSERT_NE(key, 0u);
    String root;
    RegistryGet(std::string("HKEY_LOCAL_MACHINE\\") + kNt, "SystemRoot", root);
    ASSERT_FALSE(root.empty());

    ULong type = 0, size = 4;
    String buffer(3, '*');
    EXPECT_EQ(RegQueryValueExA(key, "SystemRoot", 0, type, buffer, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, root.size() + 1);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(buffer, "***");
    // A size claimed larger than the text passed does not widen it.
    size = 4096;
    EXPECT_EQ(RegQueryValueExA(key, "SystemRoot", 0, type, buffer, size), ERROR_MORE_DATA);
    EXPECT_EQ(buffer, "***");
    buffer.assign(260, ' ');
    size = 260;
    EXPECT_EQ(RegQueryValueExA(key, "SystemRoot", 0, type, buffer, size), ERROR_SUCCESS);
    EXPECT_EQ(buffer, root);
    EXPECT_EQ(size, root.size() + 1);
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "SystemRoot", 0, type, ULong(0), size), ERROR_SUCCESS);
    EXPECT_EQ(size, root.size() + 1);
    memory::ScopedBlock block(260);
    size = 260;
    EXPECT_EQ(RegQueryValueExA(key, "SystemRoot", 0, type, block.address(), size), ERROR_SUCCESS);
    EXPECT_EQ(memory::textAt(block.address()), root);
    EXPECT_EQ(RegQueryValueExA(key, "NoSuchValue", 0, type, buffer, size), ERROR_FILE_NOT_FOUND);

    // A DWORD into a long; a longer value does not overrun it.
    ASSERT_TRUE(os::registry::setValue(std::string("HKEY_LOCAL_MACHINE\\") + kNt, "Count",
                                       {os::registry::DWord, std::string("\x2A\x01\x00\x00", 4)}));
    ASSERT_TRUE(os::registry::setValue(std::string("HKEY_LOCAL_MACHINE\\") + kNt, "Blob",
                                       {os::registry::Binary, std::string(8, '\x7F')}));
    Long data = 0;
    size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "Count", 0, type, data, size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(data, 298);
    data = 5;
    size = 100;
    EXPECT_EQ(RegQueryValueExA(key, "Blob", 0, type, data, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(data, 5);

    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(key, "SystemRoot", 0, type, buffer, size), ERROR_INVALID_HANDLE);
    ULong missing = 99;
    EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software\\Nothing\\Here", missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, 0u);
}

TEST_F(Advapi32, TheProcessorLoadBranchIsAbsentAsOnTheNtFamily)
{
    // The processor-load read: open, query, close, every result ignored.
    ULong key = 7, type = REG_DWORD, size = 4;
    Long data = 0;
    EXPECT_NE(RegOpenKeyA(HKEY_DYN_DATA, "PerfStats\\StatData", key), ERROR_SUCCESS);
    EXPECT_EQ(key, 0u);
    EXPECT_NE(RegQueryValueExA(key, "KERNEL\\CPUUsage", 0, type, data, size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(data, 0);
}

// The suite's usual run sees no printer of the host; scripts/cups_run.sh
// runs this with a private CUPS scheduler whose default queue it names in
// TAVREL_CUPS_QUEUE. Start-up writes the entries from the host's default
// printer only once the print system has answered; a choice the program
// wrote stays, even one naming no printer, while the runtime's default reads
// as the host's default printer meanwhile, else "PDF".
TEST_F(Advapi32, DefaultPrinterEntriesFollowTheRuntimesDefault)
{
    const std::string hostQueue = QPrinterInfo::defaultPrinterName().toStdString();
    if (const char* queue = std::getenv("TAVREL_CUPS_QUEUE")) {
        ASSERT_EQ(hostQueue, queue) << "the private scheduler's default queue is the host's default";
    }
    const std::string hostDefault = hostQueue.empty() ? "PDF" : hostQueue;
    const std::string windowsKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    String device;
    if (os::hostPrintersProblem().empty()) {
        ASSERT_EQ(RegistryGet(windowsKey, "Device", device), 1);
        EXPECT_EQ(device, hostDefault + ",winspool," + (hostQueue.empty() ? "PDF:" : "CUPS:"));
        EXPECT_EQ(device.substr(0, device.find(',')), os::defaultPrinter());
    } else {
        EXPECT_EQ(RegistryGet(windowsKey, "Device", device), -1);
    }
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), device);

    // The program makes a printer the default by writing "Device"; that
    // choice holds over the host's default.
    ASSERT_EQ(RegistrySet(windowsKey, "Device", "PDF,winspool,PDF:"), 1);
    seedSystemRegistry();
    EXPECT_EQ(os::defaultPrinter(), "PDF");
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), "PDF,winspool,PDF:");
    ASSERT_EQ(RegistrySet(windowsKey, "Device", "Gone,winspool,LPT1:"), 1);
    seedSystemRegistry();
    EXPECT_EQ(os::defaultPrinter(), hostDefault);
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), "Gone,winspool,LPT1:");
    ASSERT_EQ(RegistryGet(windowsKey, "Device", device), 1);
    EXPECT_EQ(device, "Gone,winspool,LPT1:");
}
