// The printer services when something underneath fails: a settings store or
// a default-printer store that cannot be written, and dialog blocks that are
// missing or shorter than the records read from them.
#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "os/home.h"
#include "os/printers.h"
#include "os/registry.h"
#include "services/n_printer.h"
#include "services/nvo_commdlg.h"
#include "services/services_fixture.h"
#include "win32/memory.h"
#include "win32/winspool.h"

using namespace rt;
using namespace rt::dialogs;

namespace {

const std::string kElsewhere = "Gone,winspool,X:";

// The block-reading step of the set-up routines, reached with blocks the
// test makes.
struct choice_taker : n_printer {
    using printer_service::take_over_choice;
};

class PrinterFaults : public PrinterServiceTest {
protected:
    // A store file replaced by a folder of the same name, so that writing it
    // fails; restore() puts the file back as it was.
    void breakStore(const std::string& hostPath)
    {
        const QString path = QString::fromStdString(hostPath);
        QFile::remove(path + ".kept");
        QFile::rename(path, path + ".kept");
        ASSERT_TRUE(QDir().mkpath(path));
        broken_ = hostPath;
    }
    void restore()
    {
        if (broken_.empty())
            return;
        const QString path = QString::fromStdString(broken_);
        QDir(path).removeRecursively();
        QFile::rename(path + ".kept", path);
        broken_.clear();
    }

    // A moveable block holding the bytes, as a dialog hands one back.
    static ULong block(const std::string& bytes)
    {
        ULong h = win32::GlobalAlloc(win32::GMEM_MOVEABLE, ULong(bytes.size()));
        win32::memory::write(win32::GlobalLock(h), bytes.data(), ULong(bytes.size()));
        win32::GlobalUnlock(h);
        return h;
    }
    // The printer's DEVMODE with its orientation set, cut to `size` bytes.
    static std::string devmodeBytes(int orientation, std::size_t size = sizeof(win32::DEVMODEA))
    {
        os::PrinterSettings s;
        s.orientation = orientation;
        win32::DEVMODEA dm = win32::spooler::devModeOf("PDF", s);
        return std::string(reinterpret_cast<const char*>(&dm), std::min(size, sizeof dm));
    }
    // A DEVNAMES block: the head and the three names, nothing more.
    static std::string devnamesBytes(const std::string& device, UInt deviceOffset = 0)
    {
        win32::DEVNAMES head;
        head.wDriverOffset = sizeof head;
        head.wDeviceOffset = deviceOffset ? deviceOffset : UInt(sizeof head + 9);
        head.wOutputOffset = UInt(sizeof head + 9 + device.size() + 1);
        std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
        bytes += std::string("winspool", 9) + device + '\0' + "PDF:" + '\0';
        return bytes;
    }

private:
    std::string broken_;
};

} // namespace

TEST_F(PrinterFaults, SetUpRoutinesReportAChoiceThatCouldNotBeStored)
{
    // Each routine opens its dialog, which is confirmed; the settings or the
    // default printer then cannot be written.
    struct Routine {
        const char* name;
        std::function<Integer(Long&)> run; // gets the left margin by reference
    };
    const std::vector<Routine> routines = {
        {"n_printer.of_printsetup", [](Long&) { return n_printer().of_printsetup(0); }},
        {"n_printer.of_pagesetup",
         [](Long& left) {
             Long right = 2, top = 3, bottom = 4;
             return n_printer().of_pagesetup(7, left, right, top, bottom);
         }},
        {"nvo_commdlg.of_pagesetup",
         [](Long& left) {
             Long right = 2, top = 3, bottom = 4;
             return nvo_commdlg().of_pagesetup(7, left, right, top, bottom);
         }},
        {"n_printer.of_getpaperora", [](Long&) { return n_printer().of_getpaperora(); }},
    };
    struct Store {
        const char* name;
        std::string path;
        bool settingsStored; // the settings are written before the default printer
        bool defaultKept;    // WIN.INI is written after the registry entry, which may change
    };
    const std::vector<Store> stores = {
        {"printer settings", os::homeFolder() + "/printers.json", false, true},
        {"registry", os::registryFileHost(), true, true},
        {"WIN.INI", os::winIniHost(), true, false},
    };
    PrintChoice choice;
    choice.printer = "PDF";
    choice.orientation = os::kOrientLandscape;
    choice.margins = Margins{2500, 1500, 2000, 1000};

    for (const Store& store : stores) {
        for (const Routine& routine : routines) {
            SCOPED_TRACE(std::string(store.name) + " / " + routine.name);
            RegistrySet(kDeviceKey, "Device", kElsewhere);
            ASSERT_TRUE(os::setPrinterSettings("PDF", os::PrinterSettings{}));
            breakStore(store.path);

            dialog.push(DialogAnswer::chosenPrint(choice));
            Long left = 1;
            EXPECT_EQ(routine.run(left), -1);
            EXPECT_EQ(dialog.pending(), 0u);
            EXPECT_EQ(left, 1); // the margins change only on success
            restore();
            if (store.defaultKept) {
                EXPECT_EQ(device(), kElsewhere);
            }
            EXPECT_EQ(pdf().orientation, store.settingsStored ? os::kOrientLandscape : os::kOrientPortrait);
        }
    }
}

TEST_F(PrinterFaults, ChangesThatCannotBeStoredAreReportedAndChangeNothing)
{
    n_printer lnv_printer;
    nvo_commdlg inv;
    RegistrySet(kDeviceKey, "Device", kElsewhere);
    breakStore(os::homeFolder() + "/printers.json");

    any_value outpara = Long(2);
    Integer size = 0, width = 0, length = 0;
    EXPECT_EQ(lnv_printer.of_setpapersize("PDF", os::kPaperLetter, 0, 0), -1);
    EXPECT_EQ(inv.of_setpapersize("PDF", 256, 1200, 1800), -1);
    EXPECT_EQ(lnv_printer.of_printer("PDF", 103, outpara, size, width, length), -1);
    EXPECT_EQ(lnv_printer.of_printer("PDF", 0, outpara, size, width, length), -1);
    str_devmode dm;
    dm.dmsize = 148;
    dm.dmfields = 1;
    dm.dmorientation = 2;
    EXPECT_LT(lnv_printer.of_modifyprinter("PDF", dm), 1);
    // Marking the default printer hands the printer's DEVMODE back as well.
    EXPECT_EQ(lnv_printer.of_setdefault("PDF"), -1);
    restore();
    EXPECT_EQ(pdf(), os::PrinterSettings{});
    EXPECT_EQ(device(), kElsewhere);

    // With only the default-printer store broken the settings still change.
    breakStore(os::registryFileHost());
    EXPECT_EQ(inv.of_setdefault("PDF"), -1);
    EXPECT_EQ(lnv_printer.of_setpapersize("PDF", os::kPaperLetter, 0, 0), 1);
    restore();
    EXPECT_EQ(pdf().paperSize, os::kPaperLetter);
    EXPECT_EQ(device(), kElsewhere);
}

TEST_F(PrinterFaults, DialogBlocksAreReadNoFurtherThanTheyGoAndAlwaysFreed)
{
    struct Case {
        const char* name;
        std::string devmode;  // empty: no block
        std::string devnames; // empty: no block
        bool taken;
    };
    const std::vector<Case> cases = {
        // A DEVNAMES block is shorter than its 104-byte record, as a dialog's is.
        {"whole blocks", devmodeBytes(2), devnamesBytes("PDF"), true},
        // The orientation lies within the first 48 bytes; the rest reads as unset.
        {"DEVMODE of 48 bytes", devmodeBytes(2, 48), devnamesBytes("PDF"), true},
        {"no DEVMODE", "", devnamesBytes("PDF"), false},
        {"no DEVNAMES", devmodeBytes(2), "", false},
        {"device name beyond the block", devmodeBytes(2), devnamesBytes("PDF", 200), false},
        {"unknown printer", devmodeBytes(2), devnamesBytes("No such printer"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistrySet(kDeviceKey, "Device", kElsewhere);
        ASSERT_TRUE(os::setPrinterSettings("PDF", os::PrinterSettings{}));
        const ULong hdevmode = c.devmode.empty() ? 0 : block(c.devmode);
        const ULong hdevnames = c.devnames.empty() ? 0 : block(c.devnames);

        String printer = "unchanged";
        bool taken = false;
        EXPECT_NO_THROW(taken = choice_taker().take_over_choice(hdevmode, hdevnames, printer));
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(win32::GlobalSize(hdevmode), 0u);
        EXPECT_EQ(win32::GlobalSize(hdevnames), 0u);
        if (c.taken) {
            EXPECT_EQ(printer, "PDF");
            EXPECT_EQ(pdf().orientation, os::kOrientLandscape);
            EXPECT_EQ(pdf().paperSize, os::kPaperA4);
            EXPECT_EQ(device(), "PDF,winspool,PDF:");
        } else {
            EXPECT_EQ(pdf(), os::PrinterSettings{});
            EXPECT_EQ(device(), kElsewhere);
        }
    }
}
