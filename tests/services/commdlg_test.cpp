// nvo_commdlg: the flag combiner, the file dialogs as the program's callers
// set them up, the print dialog with its default-printer writes, and the
// font, colour and folder dialogs, all through the scripted dialog host.
#include <string>
#include <vector>

#include "os/profile.h"
#include "os/registry.h"
#include "services/file_dialog_callers.h"
#include "services/n_fileprop.h"
#include "services/nvo_commdlg.h"
#include "services/services_fixture.h"

using namespace rt;
using namespace rt::dialogs;

namespace {

// Adds nothing to ServiceTest; the tests use its scripted dialog host `dialog`, where push()
// queues the answer for the next dialog and requests() records every dialog asked for, and its
// window().
class Commdlg : public ServiceTest {};

} // namespace

// bitor_ combines two or more values, and callers of the file, print and font dialogs use it to
// build their flags.
TEST_F(Commdlg, BitorCombinesFlagsAndNeedsTwoValues)
{
    nvo_commdlg inv;
    struct Case {
        unbounded_array<Long> values;
        Long expected;
    };
    // Each expected value is the bitwise union, not the sum. For example, 524288|4096|2097152|512
    // gives 2626048 because the bits are disjoint, but 3|5 gives 7, not 8, because bit 0 is
    // shared.
    const std::vector<Case> cases = {
        {{524288, 4096, 2097152, 512}, 2626048},
        {{0, 1048576}, 1048576},
        {{3, 5}, 7},
        {{-1, 4}, 4},
        {{INT32_MIN, 1}, -2147483647},
        {{131072, 3, 256, 64}, 131395},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inv.bitor_(c.values), c.expected);
    // Combining two or more values never opens a dialog.
    EXPECT_TRUE(dialog.requests().empty());

    n_fileprop fileprop;
    // Both the empty array and the one-element array are too few, for the service's copy and for
    // n_fileprop's copy alike. Each call returns -1 and shows one message box, so the four calls
    // below leave four requests.
    for (const unbounded_array<Long>& few : {unbounded_array<Long>{}, unbounded_array<Long>{8}}) {
        EXPECT_EQ(inv.bitor_(few), -1);
        EXPECT_EQ(fileprop.of_bitor(few), -1);
    }
    ASSERT_EQ(dialog.requests().size(), 4u);
    for (const DialogRequest& r : dialog.requests()) {
        EXPECT_EQ(r.kind, DialogKind::MessageBox);
        EXPECT_EQ(r.title, "Error");
        EXPECT_EQ(r.text, "This function needs 2 parameters!");
        EXPECT_EQ(r.icon, Icon::StopSign);
        EXPECT_EQ(r.buttons, Button::OK);
    }
}

// Checks the defaults a caller can rely on without setting anything: the page, copy and filter
// index fields start at 1, and the counts, flags and font fields start empty.
TEST_F(Commdlg, AFreshInstanceStartsFromTheInitialValues)
{
    nvo_commdlg inv;
    EXPECT_EQ(inv.filterindex, 1);
    EXPECT_EQ(inv.frompage, 1);
    EXPECT_EQ(inv.topage, 1);
    EXPECT_EQ(inv.minpage, 1);
    EXPECT_EQ(inv.copies, 1);
    EXPECT_EQ(inv.maxpage, 0);
    EXPECT_EQ(inv.flags, 0);
    EXPECT_EQ(inv.filecount, 0);
    // An empty unbounded_array reports an upper bound of 0, because its elements start at index 1.
    EXPECT_EQ(inv.files.UpperBound(), 0);
    EXPECT_EQ(inv.facename, "");
    EXPECT_FALSE(inv.italic);

    // The colour dialog starts on the caller's colour with 16 black custom colours.
    Long colour = 0x00336699;
    // The dialog is cancelled, so only the recorded request is inspected and the caller's colour
    // must come back untouched.
    dialog.push(DialogAnswer::cancelled());
    EXPECT_FALSE(inv.of_choosecolor(colour));
    EXPECT_EQ(colour, 0x00336699);
    const DialogRequest& r = dialog.requests().back();
    EXPECT_EQ(r.kind, DialogKind::Color);
    EXPECT_EQ(r.color.color, 0x00336699u);
    // The custom-colour table handed to the dialog always holds 16 entries, all zero.
    EXPECT_EQ(r.color.custom, std::vector<std::uint32_t>(16, 0));
}

// Each caller of the program, as the callers' table sets it up: the dialog
// shows its title, filters, folder and proposed name.
TEST_F(Commdlg, EachCallersDialogIsSetUpFromItsFields)
{
    namespace callers = file_dialog_callers;
    using Filters = std::vector<std::pair<std::string, std::string>>;
    // `setup` refers to an entry of file_dialog_callers, which holds the title, filter, open/save
    // kind and any proposed name fixed by that caller.
    struct Caller {
        const file_dialog_setup& setup;
        std::string folder, proposed;
        Filters filters;
    };
    const std::vector<Caller> cases = {
        {callers::track_list_import, "D:\\prog", "", {{"TXT File(*.txt)", "*.txt"}}},
        {callers::disc_text_open,
         "D:\\prog",
         "",
         {{"TVZ File(*.tvz)", "*.tvz"},
          {"M3U File(*.m3u)", "*.m3u"},
          {"MPJ File(*.mpj)", "*.mpj"},
          {"TXT File(*.txt)", "*.txt"},
          {"All TXT File(*.*)", "*.*"}}},
        {callers::layout_open, "D:\\prog", "", {{"RVR File(*.rvr)", "*.rvr"}}},
        {callers::cover_picture,
         "D:\\prog",
         "",
         {{"JPG File(*.jpg)", "*.jpg"}, {"JPEG File(*.jpeg)", "*.jpeg"}, {"BMP File(*.bmp)", "*.bmp"}}},
        {callers::track_list_export, "D:\\work", "exp2txt.txt", {{"TXT File (*.txt)", "*.txt"}}},
        {callers::disc_text_save, "D:\\work", "example.tvz", {{"TVZ File(*.tvz)", "*.tvz"}}},
        {callers::layout_save, "D:\\prog", "cover.rvr", {{"RVR File (*.rvr)", "*.rvr"}}},
        {callers::layout_save_as, "D:\\prog", "cover.rvr", {{"RVR File (*.rvr)", "*.rvr"}}},
        {callers::sample_open,
         "D:\\prog",
         "",
         {{"Word 文档(*.doc)", "*.doc"}, {"WPS 文档(*.wps)", "*.wps"}, {"TXT 文档(*.TXT)", "*.TXT"}}},
        {callers::sample_save,
         "C:\\My Documents",
         "Doc1.doc",
         {{"Word 文件(*.doc)", "*.doc"}, {"文本文件(*.txt)", "*.txt"}, {"WPS 文件(*.wps)", "*.wps"}}},
    };
    for (const Caller& c : cases) {
        SCOPED_TRACE(c.setup.title);
        nvo_commdlg inv;
        // A caller whose setup already carries a proposed name gets "" as the extra argument, and
        // the others get the case's name. Either way, filename must end up equal to c.proposed.
        set_up_file_dialog(inv, c.setup, 0, c.folder, c.setup.proposed[0] ? "" : c.proposed);
        // Open and save share 2097152 and 524288. Open adds 4096 and 512, giving 2626048, and save
        // adds 2048, giving 2623488.
        EXPECT_EQ(inv.flags, c.setup.open ? 2626048 : 2623488);
        EXPECT_EQ(inv.filename, c.proposed);
        dialog.push(DialogAnswer::cancelled());
        EXPECT_FALSE(c.setup.open ? inv.opendialog() : inv.savedialog());
        const DialogRequest& r = dialog.requests().back();
        EXPECT_EQ(r.kind, c.setup.open ? DialogKind::FileOpen : DialogKind::FileSave);
        EXPECT_EQ(r.title, c.setup.title);
        EXPECT_EQ(r.folder, c.folder);
        EXPECT_EQ(r.fileName, c.proposed);
        EXPECT_EQ(r.filterIndex, 1);
        // Only the open dialogs allow choosing several files.
        EXPECT_EQ(r.multiSelect, c.setup.open);
        EXPECT_FALSE(r.overwritePrompt);
        // The tab-separated filter string is split into description/pattern pairs, in the order
        // written.
        ASSERT_EQ(r.filters.size(), c.filters.size());
        for (std::size_t i = 0; i < c.filters.size(); ++i) {
            EXPECT_EQ(r.filters[i].description, c.filters[i].first);
            EXPECT_EQ(r.filters[i].pattern, c.filters[i].second);
        }
        // A cancelled open or save clears filename, even when a name was proposed.
        EXPECT_EQ(inv.filename, "");
    }

    // An empty list shows no filter; an odd token (a description without
    // pattern) is handed over as written and lists nothing.
    for (const std::string& filter : {std::string(), std::string("A(*.a)\t*.a\tB")}) {
        nvo_commdlg inv;
        inv.filter = filter;
        dialog.push(DialogAnswer::cancelled());
        inv.opendialog();
        // The trailing "B" has no pattern, so "A(*.a)\t*.a\tB" still yields one filter, and an
        // empty string yields none.
        EXPECT_EQ(dialog.requests().back().filters.size(), filter.empty() ? 0u : 1u);
    }
}

TEST_F(Commdlg, OpenSplitsTheChoiceIntoFolderAndNamesAndCancelKeepsTheFolder)
{
    nvo_commdlg inv;
    inv.filter = "MP3(*.mp3)\t*.mp3";
    // The two flags are joined through bitor_, because it needs at least two values.
    inv.flags = inv.bitor_({inv.ofn_explorer, inv.ofn_allowmultiselect});
    dialog.push(DialogAnswer::chosen({"D:\\music\\b.mp3", "D:\\music\\a b.mp3", "D:\\music\\c.mp3"}));
    ASSERT_TRUE(inv.opendialog());
    // The folder is split off without a trailing backslash, files is filled from index 1 in the
    // order returned, and filename takes the first name.
    EXPECT_EQ(inv.pathname, "D:\\music");
    EXPECT_EQ(inv.filecount, 3);
    ASSERT_EQ(inv.files.UpperBound(), 3);
    EXPECT_EQ(inv.files[1], "b.mp3");
    EXPECT_EQ(inv.files[2], "a b.mp3");
    EXPECT_EQ(inv.files[3], "c.mp3");
    EXPECT_EQ(inv.filename, "b.mp3");

    // A second call on the instance: one file, in a drive's root.
    dialog.push(DialogAnswer::chosen({"D:\\only.mp3"}));
    ASSERT_TRUE(inv.opendialog());
    // A file in a drive's root leaves just "D:", so joining pathname, a backslash and a name
    // rebuilds the full path.
    EXPECT_EQ(inv.pathname, "D:");
    EXPECT_EQ(inv.filecount, 1);
    EXPECT_EQ(inv.files.UpperBound(), 1);
    EXPECT_EQ(inv.pathname + "\\" + inv.files[1], "D:\\only.mp3");
    EXPECT_EQ(inv.filterindex, 1);

    // Cancel: no names, the folder of the last choice stays.
    dialog.push(DialogAnswer::cancelled());
    // Cancel empties filename, filecount and files, but pathname keeps the folder of the last
    // successful choice.
    EXPECT_FALSE(inv.opendialog());
    EXPECT_EQ(inv.filename, "");
    EXPECT_EQ(inv.filecount, 0);
    EXPECT_EQ(inv.files.UpperBound(), 0);
    EXPECT_EQ(inv.pathname, "D:");

    // n_fileprop's copy behaves alike on its own fields.
    n_fileprop fileprop;
    // n_fileprop keeps its own fields, so its result leaves inv's count at 0 (checked below).
    fileprop.flags = inv.flags;
    dialog.push(DialogAnswer::chosen({"D:\\music\\x.mp3", "D:\\music\\y.mp3"}));
    ASSERT_TRUE(fileprop.of_getfileopenname());
    EXPECT_EQ(fileprop.pathname, "D:\\music");
    EXPECT_EQ(fileprop.filecount, 2);
    EXPECT_EQ(fileprop.files[2], "y.mp3");
    EXPECT_EQ(inv.filecount, 0);
}

TEST_F(Commdlg, SaveAddsTheChosenFiltersExtensionOnlyToABareName)
{
    struct Case {
        std::string filter;
        std::string chosen;
        int filterChosen;
        std::string expected;
    };
    // The extension of the chosen filter's pattern is added only when the name has none. "cover"
    // becomes "cover.rvr", while "cover.txt" and even "cover." stay as typed. Choosing filter 2 in
    // the Word/Text/WPS list adds ".txt".
    const std::vector<Case> cases = {
        {"RVR File (*.rvr)\t*.rvr", "D:\\work\\cover", 1, "cover.rvr"},
        {"RVR File (*.rvr)\t*.rvr", "D:\\work\\cover.txt", 1, "cover.txt"},
        {"RVR File (*.rvr)\t*.rvr", "D:\\work\\cover.", 1, "cover."},
        {"Word(*.doc)\t*.doc\tText(*.txt)\t*.txt\tWPS(*.wps)\t*.wps", "D:\\work\\notes", 2, "notes.txt"},
        // No pattern for the chosen filter: the name stays as typed.
        {"", "D:\\work\\plain", 1, "plain"},
        {"A(*.a)\t*.a\tB", "D:\\work\\odd", 2, "odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        nvo_commdlg inv;
        inv.filter = c.filter;
        inv.filename = "proposed";
        dialog.push(DialogAnswer::chosen({c.chosen}, c.filterChosen));
        EXPECT_TRUE(inv.savedialog());
        EXPECT_EQ(inv.pathname, "D:\\work");
        EXPECT_EQ(inv.filename, c.expected);
        // filterindex reads back 1 after every case, including those that chose filter 2.
        EXPECT_EQ(inv.filterindex, 1);
    }
    n_fileprop fileprop;
    fileprop.filter = "TVZ File(*.tvz)\t*.tvz";
    // A cancelled save clears filename but leaves the preset pathname as it was.
    fileprop.pathname = "before";
    dialog.push(DialogAnswer::cancelled());
    EXPECT_FALSE(fileprop.of_savedialog());
    EXPECT_EQ(fileprop.filename, "");
    EXPECT_EQ(fileprop.pathname, "before");
    dialog.push(DialogAnswer::chosen({"D:\\disc"}));
    EXPECT_TRUE(fileprop.of_savedialog());
    // "D:\\disc" under the filter "*.tvz" becomes "disc.tvz".
    EXPECT_EQ(fileprop.filename, "disc.tvz");
}

TEST_F(Commdlg, AChosenNameBecomesAFullPathWithTheExtensionOnlyWhereItHoldsNone)
{
    struct Case {
        std::string folder, name, extension, expected;
    };
    // chosen_path joins pathname, a backslash and the name. It appends the extension only when the
    // name does not already contain it, matched with exact letter case at any position. So
    // "cover.RVR" gains ".rvr", while "cover.rvr.old" does not.
    const std::vector<Case> cases = {
        {"D:\\work", "cover", ".rvr", "D:\\work\\cover.rvr"},
        {"D:\\work", "cover.rvr", ".rvr", "D:\\work\\cover.rvr"},
        {"D:\\work", "cover.RVR", ".rvr", "D:\\work\\cover.RVR.rvr"}, // other letter case
        {"D:\\work", "cover.rvr.old", ".rvr", "D:\\work\\cover.rvr.old"}, // held anywhere
        {"D:\\work", "list.tvz.txt", ".tvz", "D:\\work\\list.tvz.txt"},
        {"D:", "a b.mp3", "", "D:\\a b.mp3"}, // no extension asked for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nvo_commdlg inv;
        inv.pathname = c.folder;
        EXPECT_EQ(inv.chosen_path(c.name, c.extension), c.expected);
        n_fileprop fileprop;
        fileprop.pathname = c.folder;
        EXPECT_EQ(fileprop.chosen_path(c.name, c.extension), c.expected);
    }
}

// Over-long texts are cut rather than rejected: a 300-character title reaches the dialog as 254
// characters, and the 303-character folder reaches it as 259.
TEST_F(Commdlg, TextsLongerThanTheirBlocksAreCut)
{
    nvo_commdlg inv;
    inv.title = std::string(300, 't');
    inv.initialdir = "D:\\" + std::string(300, 'd');
    dialog.push(DialogAnswer::cancelled());
    EXPECT_FALSE(inv.opendialog());
    const DialogRequest& r = dialog.requests().back();
    EXPECT_EQ(r.title, std::string(254, 't'));
    EXPECT_EQ(r.folder.size(), 259u);
}

TEST_F(Commdlg, PrintDialogTakesPagesAndCopiesAndWritesTheDefaultPrinter)
{
    // This registry value names the default printer as "name,winspool,port", and printdialog
    // writes it after a confirmed choice.
    const std::string key = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    RegistrySet(key, "Device", "Before,winspool,X:");
    nvo_commdlg inv;
    inv.minpage = 1;
    inv.maxpage = 1;
    inv.frompage = 1;
    inv.topage = 1;
    inv.copies = 7;
    // 0 is passed only so that bitor_ has the two values it needs, which leaves the flags at
    // 1048576.
    inv.flags = inv.bitor_({0, 1048576});

    // Cancel: nothing changes.
    dialog.push(DialogAnswer::cancelled());
    // A cancelled print dialog leaves copies and the stored default printer as they were.
    EXPECT_FALSE(inv.printdialog());
    EXPECT_EQ(inv.copies, 7);
    String device;
    RegistryGet(key, "Device", device);
    EXPECT_EQ(device, "Before,winspool,X:");
    EXPECT_FALSE(dialog.requests().back().printToFileShown);

    // Three copies in the record.
    PrintChoice choice;
    choice.printer = "PDF";
    choice.copies = 3;
    dialog.push(DialogAnswer::chosenPrint(choice));
    ASSERT_TRUE(inv.printdialog());
    EXPECT_EQ(inv.copies, 3);
    EXPECT_EQ(inv.frompage, 1);
    EXPECT_EQ(inv.topage, 1);
    EXPECT_EQ(inv.maxpage, 1);
    RegistryGet(key, "Device", device);
    // A confirmed choice writes the same device string to both the registry and the win.ini
    // [windows] section, with the port formed as the printer name plus ':'.
    EXPECT_EQ(device, "PDF,winspool,PDF:");
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), "PDF,winspool,PDF:");

    // One copy in the record and three in the DEVMODE, where the driver keeps them.
    inv.flags = inv.bitor_({inv.flags, Long(inv.pd_usedevmodecopies)});
    dialog.push(DialogAnswer::chosenPrint(choice));
    ASSERT_TRUE(inv.printdialog());
    EXPECT_EQ(inv.copies, 3);

    // No dialog for the default printer's names.
    nvo_commdlg quiet;
    // With pd_returndefault, printdialog succeeds without recording a dialog request and leaves
    // the stored device string unchanged.
    quiet.flags = Long(quiet.pd_returndefault);
    std::size_t asked = dialog.requests().size();
    EXPECT_TRUE(quiet.printdialog());
    EXPECT_EQ(dialog.requests().size(), asked);
    RegistryGet(key, "Device", device);
    EXPECT_EQ(device, "PDF,winspool,PDF:");
}

TEST_F(Commdlg, FontDialogRoundTripsAndCancelClearsTheFontFields)
{
    nvo_commdlg inv;
    inv.facename = "An extraordinarily long face name, cut";
    inv.height = -16;
    inv.weight = 700;
    inv.italic = true;
    inv.sizemin = 8;
    inv.sizemax = 72;
    FontChoice chosen;
    chosen.face = "Arial";
    chosen.pointSize = 120;
    chosen.weight = 400;
    chosen.italic = true;
    chosen.underline = true;
    chosen.color = 0x000000FF;
    dialog.push(DialogAnswer::chosenFont(chosen));
    ASSERT_TRUE(inv.fontdialog());
    // No flags: scalable fonts, both kinds, effects, from the fields.
    EXPECT_EQ(inv.flags, 131395);
    const DialogRequest& r = dialog.requests().back();
    // The face name handed to the dialog is cut to its first 31 characters.
    EXPECT_EQ(r.font.face, std::string("An extraordinarily long face name, cut").substr(0, 31));
    EXPECT_TRUE(r.font.italic);
    EXPECT_EQ(r.font.weight, 700);
    EXPECT_TRUE(r.fontEffects);
    EXPECT_TRUE(r.scalableFontsOnly);
    EXPECT_EQ(inv.facename, "Arial");
    EXPECT_EQ(inv.height, -16);
    EXPECT_EQ(inv.weight, 400);
    EXPECT_TRUE(inv.italic);
    EXPECT_TRUE(inv.underline);
    EXPECT_FALSE(inv.strikeout);
    EXPECT_EQ(inv.rgbcolors, 0x000000FF);
    EXPECT_NE(inv.fonttype & inv.regular_fonttype, 0);

    // A cancelled font dialog zeroes the face, size, weight, colour, type and style fields.
    // sizemin, sizemax and the flags set by the previous call are kept.
    dialog.push(DialogAnswer::cancelled());
    EXPECT_FALSE(inv.fontdialog());
    EXPECT_EQ(inv.facename, "");
    EXPECT_EQ(inv.height, 0);
    EXPECT_EQ(inv.weight, 0);
    EXPECT_EQ(inv.rgbcolors, 0);
    EXPECT_EQ(inv.fonttype, 0);
    EXPECT_FALSE(inv.italic || inv.underline || inv.strikeout);
    EXPECT_EQ(inv.sizemin, 8);
    EXPECT_EQ(inv.sizemax, 72);
    EXPECT_EQ(inv.flags, 131395);

    // A caller's own flags without CF_INITTOLOGFONTSTRUCT: the dialog does
    // not start from the fields.
    inv.flags = inv.cf_both;
    inv.facename = "Arial";
    dialog.push(DialogAnswer::cancelled());
    inv.fontdialog();
    EXPECT_EQ(dialog.requests().back().font.face, "");
}

TEST_F(Commdlg, ColourDialogGivesTheChosenColour)
{
    nvo_commdlg inv;
    Long colour = 255;
    dialog.push(DialogAnswer::chosenColor(0x00102030));
    // The request carries the colour passed in (255), and only a confirmed choice overwrites the
    // caller's variable.
    EXPECT_TRUE(inv.of_choosecolor(colour));
    EXPECT_EQ(colour, 0x00102030);
    EXPECT_EQ(dialog.requests().back().color.color, 255u);
    colour = 255;
    dialog.push(DialogAnswer::cancelled());
    EXPECT_FALSE(inv.of_choosecolor(colour));
    EXPECT_EQ(colour, 255);
}

TEST_F(Commdlg, FolderBrowserGivesAFullPathOrNothing)
{
    // The folder is created so that the long chosen path names a real folder under the test's D:
    // drive.
    mkdir("a rather long folder name/" + std::string(150, 'n'));
    const std::string chosen = "D:\\a rather long folder name\\" + std::string(150, 'n');
    nvo_commdlg inv;
    n_fileprop fileprop;

    // A cancelled folder browser returns "", and the title passed in becomes the dialog's title.
    dialog.push(DialogAnswer::cancelled());
    EXPECT_EQ(fileprop.of_browseforfolder(window(), "Select Folder"), "");
    EXPECT_EQ(dialog.requests().back().kind, DialogKind::Folder);
    EXPECT_EQ(dialog.requests().back().title, "Select Folder");

    // A folder answer is a chosen answer with no files and only its folder set, and it is reused
    // for both services' browsers.
    DialogAnswer a = DialogAnswer::chosen({});
    a.folder = chosen;
    dialog.push(a);
    EXPECT_EQ(fileprop.of_browseforfolder(window(), "Select Folder"), chosen);
    dialog.push(a);
    EXPECT_EQ(inv.browseforfolder(window(), "Folder"), chosen);
    dialog.push(DialogAnswer::cancelled());
    EXPECT_EQ(inv.browseforfolder(window(), "Folder"), "");
}
