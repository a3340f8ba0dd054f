// Saves onto a disk that fills up: every store and the writer under them
// report the failure and leave the old file byte for byte, with nothing
// half-written beside it.
#include "os_fixture.h"

#include <functional>

#include "os/atomic_file.h"
#include "os/home.h"
#include "os/printers.h"
#include "os/profile.h"
#include "os/registry.h"
#include "support/file_size_limit.h"

using namespace rt;

namespace {

class FullDisk : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        os::ensureHome();
    }
};

// One way of writing a file: `prepare` gives it a first content of about
// `size` bytes (without a limit), `save` rewrites it with other content of
// about that size and tells whether it says it succeeded.
struct Writer {
    const char* name;
    std::function<std::string(const std::string& root)> file;
    std::function<void(std::size_t)> prepare;
    std::function<bool(std::size_t)> save;
};

std::string filler(char c, std::size_t size) { return std::string(size, c); }

const char* const kKey = "HKEY_CURRENT_USER\\Software\\Tavrel\\Test";

const Writer kWriters[] = {
    {"atomic writer", [](const std::string& root) { return root + "/file.bin"; },
     nullptr, nullptr},
    {"registry", [](const std::string&) { return os::registryFileHost(); },
     [](std::size_t size) { ASSERT_EQ(RegistrySet(kKey, "Old", filler('o', size)), 1); },
     [](std::size_t size) { return RegistrySet(kKey, "New", filler('n', size)) == 1; }},
    {"INI file", [](const std::string& root) { return root + "/big.ini"; },
     [](std::size_t size) { ASSERT_EQ(SetProfileString("D:\\big.ini", "S", "Old", filler('o', size)), 1); },
     [](std::size_t size) { return SetProfileString("D:\\big.ini", "S", "New", filler('n', size)) == 1; }},
    {"printer settings", [](const std::string&) { return os::homeFolder() + "/printers.json"; },
     [](std::size_t size) { ASSERT_TRUE(os::setPdfOutputFolder("/" + filler('o', size))); },
     [](std::size_t size) {
         os::PrinterSettings s = *os::printerSettings(os::kPdfPrinterName);
         s.copies = int(size % 100) + 2;
         return os::setPrinterSettings(os::kPdfPrinterName, s);
     }},
    {"drive table", [](const std::string&) { return os::drivesFileHost(); },
     [](std::size_t size) { ASSERT_TRUE(os::setDrive('Y', "/" + filler('o', size))); },
     [](std::size_t size) { return os::setDrive('Z', "/" + filler('n', size % 100 + 1)); }},
};

} // namespace

TEST_F(FullDisk, AFailedWriteIsReportedAndTheOldFileStaysWhole)
{
    struct Size {
        std::size_t limit; // bytes a file may grow to
        std::size_t size;  // about the size of the old and the new content
        bool saved;
    };
    // Below and above the size that buffered writers hold back until the
    // file is closed; and with room enough, the save goes through.
    const Size sizes[] = {{100, 2 * 1024, false}, {100, 64 * 1024, false}, {1024 * 1024, 2 * 1024, true}};
    for (const Writer& w : kWriters) {
        for (const Size& s : sizes) {
            SCOPED_TRACE(std::string(w.name) + ", " + std::to_string(s.size) + " bytes, limit "
                         + std::to_string(s.limit));
            const std::string file = w.file(root);
            if (w.prepare)
                w.prepare(s.size);
            else
                ASSERT_TRUE(os::writeFileAtomically(file, filler('o', s.size)));
            const std::string before = os::readWholeFile(file).value_or("<missing>");
            ASSERT_GE(before.size(), s.size);
            const std::string folder = file.substr(0, file.rfind('/'));
            const std::vector<std::string> names = testsupport::folderNames(folder);

            testsupport::LimitedRun run = testsupport::runWithFileSizeLimit(s.limit, [&] {
                bool ok = w.save ? w.save(s.size) : os::writeFileAtomically(file, filler('n', s.size));
                return std::string(ok ? "saved" : "failed");
            });
            ASSERT_TRUE(run.completed);
            EXPECT_EQ(run.report, s.saved ? "saved" : "failed");
            const std::string after = os::readWholeFile(file).value_or("<missing>");
            if (s.saved)
                EXPECT_NE(after, before);
            else
                EXPECT_TRUE(after == before) << "the old file changed: " << after.size() << " bytes";
            EXPECT_EQ(testsupport::folderNames(folder), names);
        }
    }
}

TEST_F(FullDisk, TheWriterKeepsPermissionsAndLinksAndRefusesFolders)
{
    write("plain.txt", "old");
    QFile::setPermissions(QString::fromStdString(host("plain.txt")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(os::writeFileAtomically(host("plain.txt"), "new"));
    EXPECT_EQ(read("plain.txt"), "new");
    EXPECT_EQ(QFile::permissions(QString::fromStdString(host("plain.txt"))),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
                  | QFileDevice::ReadGroup);

    // A link keeps pointing at its file, which gets the content.
    ASSERT_TRUE(QFile::link(QString::fromStdString(host("plain.txt")), QString::fromStdString(host("link.txt"))));
    ASSERT_TRUE(os::writeFileAtomically(host("link.txt"), "through the link"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(host("link.txt"))).isSymLink());
    EXPECT_EQ(read("plain.txt"), "through the link");

    mkdir("folder");
    EXPECT_FALSE(os::writeFileAtomically(host("folder"), "x"));
    EXPECT_FALSE(os::writeFileAtomically(host("missing/x.txt"), "x"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(host("folder"))).isDir());
    EXPECT_EQ(testsupport::folderNames(root), (std::vector<std::string>{".home", "folder", "link.txt", "plain.txt"}));
}
