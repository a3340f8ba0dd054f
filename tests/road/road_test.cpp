// One user's road through the program, from a folder of music files to a
// printed cover, walked through the windows and controls on screen: every
// button is pressed and every text typed on the widgets the user sees, and
// every dialog is answered through the dialog host. Each step is one helper;
// a failure names the step it happened in, and nothing after it runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "app/globals.h"
#include "app/tavrel.h"
#include "app/w_logo.h"
#include "browser/html_browser.h"
#include "core/startup.h"
#include "mainwindow/w_main_left.h"
#include "os/paths.h"
#include "os/printers.h"
#include "report/render.h"
#include "report/widget.h"
#include "road/answers.h"
#include "road/music_folder.h"
#include "road/user.h"
#include "win32/window_target.h"

namespace {

using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;

// A step cannot go on: the message says what the user met.
struct Stop : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A tool the walk needs is missing on this machine: the walk ends here,
// skipped.
struct NotThere : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The tracks in the music folder; their order on the disc is set on
// "Select Folder" (the live track moved to the top).
const std::vector<road::Track> kTracks = {
    {"", "01 Blue Water.mp3", 1638400, "Blue Water", "The Walkers", "Road Songs", "2026"},
    {"", "02 Night Train.wma", 409600, "Night Train", "The Walkers", "Road Songs", "2026"},
    {"live", "03 Encore.mp3", 819200, "Encore", "The Walkers", "Road Songs Live", "2026"},
};
// Play times estimated from the sizes: MP3 16 KiB and WMA 4 KiB a second.
const char* kPlayTime[] = {"00:01:44", "00:01:41", "00:00:54"};
// The lengths the track list shows: bytes x 1000 / 1024.
const char* kLength[] = {"1600000", "400000", "800000"};
// Track list order after the reordering: Encore, Blue Water, Night Train.
const int kOrder[] = {2, 0, 1};

const std::string kChinese = "现场录音，安可曲";
const std::string kLong = [] {
    std::string s;
    while (s.size() <= 520)
        s += "A long night on the road, the train rolls on. ";
    return s;
}();
const std::string kTitle = "Road Songs";
const std::string kOther = "Recorded on the road, 2026. Not for sale.";

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        root_ = QFileInfo(tmp_.path()).canonicalFilePath();
        savedCwd_ = QDir::currentPath();
        if (const char* home = std::getenv("TAVREL_HOME"))
            savedHome_ = home;
        setenv("TAVREL_HOME", (root_ + "/home").toStdString().c_str(), 1);
        ASSERT_TRUE(QDir().mkpath(root_ + "/work"));
        ASSERT_TRUE(road::writeMusicFolder(root_ + "/music", kTracks));
        host_ = std::make_unique<rt::dialogs::ScopedDialogHost>(answers);
    }
    void TearDown() override
    {
        if (rt::IsValid(propertiesDialog()))
            rt::Close(propertiesDialog());
        if (rt::IsValid(w_main_left))
            rt::Close(w_main_left);
        if (rt::IsValid(w_logo))
            rt::Close(w_logo);
        road::settle();
        if (app_)
            rt::runHandler(app_.get(), "destroy", [this] { app_->destroy(); return rt::Long(0); });
        road::settle();
        host_.reset();
        QDir::setCurrent(savedCwd_);
        if (savedHome_.empty())
            unsetenv("TAVREL_HOME");
        else
            setenv("TAVREL_HOME", savedHome_.c_str(), 1);
    }

    // Runs one step of the road unless an earlier one failed or was skipped.
    void walk(const std::string& step, const std::function<void()>& body)
    {
        if (HasFailure() || IsSkipped())
            return;
        SCOPED_TRACE("step: " + step);
        try {
            body();
        } catch (const NotThere& e) {
            GTEST_SKIP() << "the walk ends before \"" << step << "\": " << e.what();
        } catch (const Stop& e) {
            ADD_FAILURE() << "at \"" << step << "\": " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "at \"" << step << "\": " << e.what();
        }
        for (const std::string& p : answers.takeProblems())
            ADD_FAILURE() << "at \"" << step << "\": " << p;
        // Whatever a step did, the title band keeps showing its picture.
        if (!HasFailure() && !IsSkipped() && !band_.isNull() && rt::IsValid(w_main_left) && bandPicture() != band_)
            ADD_FAILURE() << "after \"" << step << "\" the title band no longer shows its picture";
    }

    // The picture end of the title band as it shows on screen.
    QImage bandPicture()
    {
        auto* band = dynamic_cast<rt::ReportControl*>(road::find(w_main_left, "dw_5"));
        if (!band || !band->reportWidget())
            return {};
        road::settle();
        return band->reportWidget()->viewport()->grab(QRect(0, 0, 130, 40)).toImage();
    }

    // ---------------------------------------------------------------- hands

    // A control of the main window by its path.
    template <class T = rt::DragObject>
    T* at(const std::string& path)
    {
        if (!rt::IsValid(w_main_left))
            throw Stop("the main window is not open");
        rt::DragObject* c = road::find(w_main_left, path);
        if (!c)
            throw Stop("the main window has no " + path);
        auto* typed = dynamic_cast<T*>(c);
        if (!typed)
            throw Stop(path + " is not the kind of control the road needs");
        return typed;
    }
    void press(rt::DragObject* c)
    {
        if (std::string why = road::unusable(c); !why.empty())
            throw Stop("cannot press it: " + why);
        done(road::click(c), "cannot press " + c->ClassName());
    }
    void press(const std::string& path) { press(at(path)); }
    void typeInto(const std::string& path, const std::string& text)
    {
        rt::DragObject* c = at(path);
        if (std::string why = road::unusable(c); !why.empty())
            throw Stop("cannot type into it: " + why);
        done(road::typeInto(c, text), "cannot type into " + path);
    }
    // Picks the step tab with `index` on the main window's strip.
    void goToStep(int index)
    {
        auto* tab = at<rt::Tab>("tab_1");
        done(road::pickTab(tab, index), "cannot pick step " + std::to_string(index));
        if (tab->SelectedTab != index)
            throw Stop("the tab strip did not select step " + std::to_string(index));
    }
    void expectStep(int index)
    {
        const int now = at<rt::Tab>("tab_1")->SelectedTab;
        if (now != index)
            throw Stop("step " + std::to_string(index) + " expected, step " + std::to_string(now) + " shows");
    }
    // An action of the user's hands came off, or the step stops with why not.
    void done(const std::string& why, const std::string& what)
    {
        if (!why.empty())
            throw Stop(what + ": " + why);
    }
    void check(bool ok, const std::string& what)
    {
        if (!ok)
            throw Stop(what);
    }
    void same(const std::string& got, const std::string& want, const std::string& what)
    {
        if (got != want)
            throw Stop(what + ": \"" + got + "\" where \"" + want + "\" was expected");
    }

    // Paths of the walk, as the program sees them and as the host has them.
    std::string win(const QString& host) const { return rt::os::toWindowsPath(host.toStdString()); }
    QString music() const { return root_ + "/music"; }
    QString work() const { return root_ + "/work"; }

    // The item properties dialog while it is open.
    static rt::Window* propertiesDialog()
    {
        for (rt::Window* w : rt::Window::openWindows())
            if (w->ClassName() == "w_properties")
                return w;
        return nullptr;
    }

    // The window is cut to a shape: its top-level widget shows only a part
    // of its rectangle, its top-left corner not among it.
    static bool shaped(rt::Window* w)
    {
        QWidget* top = w->widget()->window();
        const QRegion mask = top->mask();
        return rt::win32::windowFromHandle(w->Handle())->windowRegion().has_value() && !mask.isEmpty() &&
               !mask.contains(QPoint(0, 0)) && mask.boundingRect().intersects(top->rect());
    }

    // ---------------------------------------------------------------- steps

    // The program starts like its entry point starts it; the shaped start
    // window is up, and a second later the shaped main window replaces it.
    void startProgram()
    {
        rt::startRuntime("");
        app_ = std::make_unique<tavrel>();
        rt::runHandler(app_.get(), "create", [this] { app_->create(); return rt::Long(0); });
        rt::runHandler(app_.get(), "open", [this] { app_->open(""); return rt::Long(0); });
        check(rt::IsValid(w_logo), "the start window did not open");
        check(shaped(w_logo), "the start window is not shaped");
        for (int i = 0; i < 60 && !rt::IsValid(w_main_left); ++i)
            road::wait(50);
        check(rt::IsValid(w_main_left), "the main window did not open within three seconds");
        road::settle();
        check(!rt::IsValid(w_logo), "the start window stayed open");
        check(w_main_left->widget()->isVisible(), "the main window is not shown");
        check(shaped(w_main_left), "the main window is not shaped");
        expectStep(2);

        // A borderless window moves with a drag of its title band.
        QWidget* window = w_main_left->widget()->window();
        const QPoint before = window->pos();
        road::drag(at<rt::ReportControl>("dw_5")->reportWidget()->viewport(), QPoint(300, 30), QPoint(340, 50));
        const QPoint moved = window->pos() - before;
        check(moved == QPoint(40, 20), "a drag of 40, 20 pixels on the title band moved the window by " +
                                           std::to_string(moved.x()) + ", " + std::to_string(moved.y()));

        band_ = bandPicture();
        QSet<QRgb> colours;
        for (int y = 0; y < band_.height(); ++y)
            for (int x = 0; x < band_.width(); ++x)
                colours.insert(band_.pixel(x, y));
        check(colours.size() > 16, "the title band shows no picture");
    }

    // "Select Folder": browse to the music folder, pick two tracks there and
    // one in its sub-folder, come back, put the live track first, go on.
    void chooseTracks()
    {
        auto* files = at<rt::ListBox>("tab_1.tabpage_1.plb_file");
        auto* chosen = at<rt::ListBox>("tab_1.tabpage_1.plb_subfile");
        auto* pathBox = at<rt::MultiLineEdit>("tab_1.tabpage_1.mle_1_path");

        answers.expect(DialogKind::Folder, DialogAnswer::chosen({win(music())}));
        press("tab_1.tabpage_1.cb_1_selectfolder");
        same(pathBox->Text, win(music()), "the path box after browsing");
        for (const char* entry : {"[live]", "01 Blue Water.mp3", "02 Night Train.wma", "notes.txt", "cover.jpg"})
            check(road::entryIndex(files, entry) > 0, std::string("the folder list lacks ") + entry);

        done(road::pickEntry(files, "01 Blue Water.mp3", false), "cannot pick the first track");
        done(road::pickEntry(files, "02 Night Train.wma", true), "cannot add the second track");
        press("tab_1.tabpage_1.cb_1_sel");

        done(road::doubleClickEntry(files, "[live]"), "cannot enter the sub-folder");
        same(pathBox->Text, win(music() + "/live"), "the path box inside the sub-folder");
        done(road::pickEntry(files, "03 Encore.mp3", false), "cannot pick the live track");
        press("tab_1.tabpage_1.cb_1_sel");
        done(road::doubleClickEntry(files, "[..]"), "cannot go back up");
        check(road::entryIndex(files, "[live]") > 0, "\"[..]\" did not lead back to the music folder");

        same(std::to_string(chosen->TotalItems()), "3", "entries chosen");
        // The live track to the top: select it, then Up until it is first.
        done(road::pickEntry(chosen, "03 Encore.mp3", false), "cannot select the chosen live track");
        press("tab_1.tabpage_1.cb_1_up");
        press("tab_1.tabpage_1.cb_1_up");
        for (int i = 0; i < 3; ++i)
            same(chosen->ItemText(i + 1), kTracks[kOrder[i]].name, "chosen entry " + std::to_string(i + 1));

        press("tab_1.tabpage_1.cb_1_nextstep");
        expectStep(3);
    }

    // "Description": every track with its length and play time and the
    // totals; descriptions typed (one in Chinese, one too long for the
    // limit); exported, emptied, imported back; on to "File List".
    void describeTracks()
    {
        auto* tracks = at<rt::ReportControl>("tab_1.tabpage_2.dw_2");
        auto* notes = at<rt::ReportControl>("tab_1.tabpage_2.dw_3");
        check(tracks->RowCount() == 3 && notes->RowCount() == 3,
              "the grids hold " + std::to_string(tracks->RowCount()) + " and " +
                  std::to_string(notes->RowCount()) + " rows, not one per track");
        long long total = 0;
        for (int row = 1; row <= 3; ++row) {
            const road::Track& t = kTracks[kOrder[row - 1]];
            same(tracks->GetItemString(row, "filename"), t.name, "track " + std::to_string(row));
            same(tracks->GetItemString(row, "filelen"), kLength[kOrder[row - 1]],
                 "length of " + t.name);
            same(notes->GetItemString(row, "filemask_mask"), kPlayTime[kOrder[row - 1]], "play time of " + t.name);
            total += std::stoll(kLength[kOrder[row - 1]]);
        }
        same(computed(tracks, "compute_1"), "3", "the count of tracks");
        same(computed(tracks, "compute_2"), std::to_string(total), "the total length");

        // The user clicks a track, then its description, and types.
        const std::string texts[] = {kChinese, kLong, "Late train home"};
        for (int row = 1; row <= 3; ++row) {
            done(road::clickObject(tracks, "filename", row), "cannot click track " + std::to_string(row));
            if (row == 2)
                answers.expectMessage(); // the warning about the length
            typeIntoCell(notes, "filemask_mask", row, texts[row - 1]);
        }
        // Leaving the description takes it in.
        done(road::clickObject(tracks, "filename", 1), "cannot click track 1");
        if (const auto* box = answers.last(); !box || box->kind != DialogKind::MessageBox || box->title != "警告")
            throw Stop("no warning about the description of more than 512 bytes");
        for (int row = 1; row <= 3; ++row)
            same(notes->GetItemString(row, "filemask_mask"), texts[row - 1], "description " + std::to_string(row));

        const QString exported = work() + "/tracks.txt";
        answers.expect(DialogKind::FileSave, DialogAnswer::chosen({win(exported)}));
        press("tab_1.tabpage_2.cb_2_exp");
        check(QFile::exists(exported), "the export wrote no tracks.txt");

        press("tab_1.tabpage_2.cb_2_reset");
        check(tracks->RowCount() == 0 && notes->RowCount() == 0, "Reset left rows in the grids");

        answers.expect(DialogKind::FileOpen, DialogAnswer::chosen({win(exported)}));
        press("tab_1.tabpage_2.cb_2_imp");
        check(notes->RowCount() == 3 && tracks->RowCount() == 3, "the import did not bring back three tracks");
        for (int row = 1; row <= 3; ++row) {
            same(notes->GetItemString(row, "filemask_filename"), kTracks[kOrder[row - 1]].name,
                 "imported name " + std::to_string(row));
            same(notes->GetItemString(row, "filemask_mask"), texts[row - 1], "imported description " + std::to_string(row));
        }

        press("tab_1.tabpage_2.cb_2_nextstep");
        expectStep(4);
        items_ = trackLines(texts);
        same(at<rt::MultiLineEdit>("tab_1.tabpage_3.mle_item")->Text, items_, "the items box on \"File List\"");
    }

    // "File List": the title and the other information typed; saved as a
    // .tvz, overwritten by Reset's prompts, opened again.
    void writeDiscTexts()
    {
        typeInto("tab_1.tabpage_3.mle_title", kTitle);
        typeInto("tab_1.tabpage_3.mle_copyright", kOther);
        auto text = [this](const char* box) { return std::string(at<rt::MultiLineEdit>(box)->Text); };
        same(text("tab_1.tabpage_3.mle_title"), kTitle, "the typed title");

        const QString saved = work() + "/disc.tvz";
        answers.expect(DialogKind::FileSave, DialogAnswer::chosen({win(saved)}));
        press("tab_1.tabpage_3.cb_3_savaas");
        check(QFile::exists(saved), "Save As wrote no disc.tvz");

        press("tab_1.tabpage_3.cb_3_reset");
        check(text("tab_1.tabpage_3.mle_title") != kTitle, "Reset left the title");

        answers.expect(DialogKind::FileOpen, DialogAnswer::chosen({win(saved)}));
        press("tab_1.tabpage_3.cb_3_open");
        same(text("tab_1.tabpage_3.mle_title"), kTitle, "the title read back");
        same(text("tab_1.tabpage_3.mle_item"), items_, "the items read back");
        same(text("tab_1.tabpage_3.mle_copyright"), kOther, "the other information read back");

        press("tab_1.tabpage_3.cb_txt_nextstep");
        expectStep(5);
    }

    // "Select style": the DVD, then the designer with the three texts.
    void chooseDvd()
    {
        press("tab_1.tabpage_5.p_5");
        same(at<rt::StaticText>("tab_1.tabpage_5.st_style")->Text, "DVD (5 inch)", "the caption of the chosen disc");
        press("tab_1.tabpage_5.cb_style_nextstep");
        expectStep(6);
        auto* cover = at<rt::ReportControl>("tab_1.tabpage_4.dw_1");
        same(cover->view().definition().name, "d_12cm_dvd", "the layout in the designer");
        same(cover->GetItemString(1, "title_left"), kTitle, "the front title");
        same(cover->GetItemString(1, "item_left"), items_, "the front items");
        same(cover->GetItemString(1, "mask_left"), kOther, "the front information");
    }

    // "Edit Cover": the title restyled in the properties dialog, the back in
    // a colour, the front on the picture, the items set vertically, the zoom
    // at 150 %, saved, reset and opened again.
    void designCover()
    {
        auto* cover = at<rt::ReportControl>("tab_1.tabpage_4.dw_1");
        done(road::clickObject(cover, "title_left", 1), "cannot click the title on the cover");
        check(at("tab_1.tabpage_4.cb_4_prop")->Enabled, "Properties stays disabled after a click on the title");
        editTitleInProperties();
        same(cover->Describe("title_left.font.face"), "Liberation Serif", "the title's face");
        same(cover->Describe("title_left.font.height"), "-16", "the title's size");
        same(cover->Describe("title_left.color"), std::to_string(kTitleColor), "the title's colour");
        same(cover->Describe("title_left.x"), "160", "the title's x");
        same(cover->Describe("title_left.y"), "120", "the title's y");

        press("uo_4_col");
        answers.expect(DialogKind::Color, DialogAnswer::chosenColor(kBackColor));
        press("tab_1.tabpage_4.cb_4_bcolor");
        same(cover->Describe("t_right.background.color"), std::to_string(kBackColor), "the back cover's colour");
        same(cover->Describe("t_right.visible"), "1", "the back cover's colour shown");

        press("uo_4_pic");
        answers.expect(DialogKind::FileOpen, DialogAnswer::chosen({win(music() + "/cover.jpg")}));
        press("tab_1.tabpage_4.cb_4_cvr");
        same(cover->Describe("pic_face.filename"), win(music() + "/cover.jpg"), "the front picture");

        done(road::clickObject(cover, "item_left", 1), "cannot click the items on the cover");
        press("tab_1.tabpage_4.cb_4_rotate");
        same(cover->Describe("item_left.font.escapement"), "2700", "the items' writing direction");

        done(road::scrollTo(at<rt::ScrollBar>("tab_1.tabpage_4.vsb_zoom"), 150), "cannot drag the zoom bar");
        same(at<rt::StaticText>("tab_1.tabpage_4.st_zoom")->Text, "150%", "the zoom label");
        same(cover->Describe("ReportView.Zoom"), "150", "the designer's zoom");

        const std::vector<std::string> before = coverFacts(cover);
        const QImage seen = onScreen(cover);
        const QString saved = work() + "/cover.rvr";
        answers.expect(DialogKind::FileSave, DialogAnswer::chosen({win(saved)}));
        press("tab_1.tabpage_4.cb_4_saveas");
        check(QFile::exists(saved), "Save As wrote no cover.rvr");

        press("tab_1.tabpage_4.cb_4_reset");
        road::settle();
        same(at<rt::ReportControl>("tab_1.tabpage_4.dw_1")->GetItemString(1, "title_left"), "",
             "the title after Reset");

        answers.expect(DialogKind::FileOpen, DialogAnswer::chosen({win(saved)}));
        press("tab_1.tabpage_4.cb_4_open");
        road::settle();
        cover = at<rt::ReportControl>("tab_1.tabpage_4.dw_1");
        const std::vector<std::string> after = coverFacts(cover);
        for (std::size_t i = 0; i < before.size(); ++i)
            same(after[i], before[i], "the opened cover");
        check(onScreen(cover) == seen, "the opened cover looks different on screen from the saved one");
    }

    // "Print Cover": two copies on the PDF printer, each one job; the panels
    // measured on the page and the texts found in its text layer.
    void printCover()
    {
        goToStep(7);
        const QDir pdfs(QString::fromStdString(rt::os::pdfOutputFolder()));
        const int before = int(pdfs.entryList({"job-*.pdf"}, QDir::Files).size());
        rt::dialogs::PrintChoice choice;
        choice.printer = "PDF";
        choice.copies = 2;
        answers.expect(DialogKind::Print, DialogAnswer::chosenPrint(choice));
        answers.expectMessage();
        press("tab_1.tabpage_6.cb_6_print");
        const QStringList jobs = pdfs.entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
        check(jobs.size() == before + 2, std::to_string(jobs.size() - before) + " PDF files for two copies");

        auto* cover = at<rt::ReportControl>("tab_1.tabpage_4.dw_1");
        for (const QString& job : jobs.mid(before))
            checkPrintedCover(cover, pdfs.filePath(job));
    }

    // "Help": the local help index; then the window is closed and the
    // program ends.
    void helpAndClose()
    {
        goToStep(8);
        auto* browser = at<rt::OleControl>("tab_1.tabpage_8.ole_1");
        if (std::string why = road::unusable(browser); !why.empty())
            throw Stop("the help browser: " + why);
        rt::browser::HtmlBrowser* page = nullptr;
        for (QWidget* w : browser->widget()->findChildren<QWidget*>())
            if (auto* b = dynamic_cast<rt::browser::HtmlBrowser*>(w))
                page = b;
        check(page != nullptr, "the help page holds no browser");
        QString shown = QString::fromStdString(page->LocationURL());
        shown.replace('\\', '/');
        check(shown.endsWith("help/index.htm", Qt::CaseInsensitive), "the help page shows " + shown.toStdString());
        check(!page->toPlainText().trimmed().isEmpty(), "the help index shows nothing");

        // The system's close command, as a window manager sends it; the
        // program's end ends the event loop.
        QEventLoop loop;
        QTimer::singleShot(0, [] {
            if (rt::IsValid(w_main_left))
                w_main_left->widget()->window()->close();
        });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(99); });
        const int rc = loop.exec();
        check(rc != 99, "the program did not end after its main window closed");
        road::settle();
        check(!rt::IsValid(w_main_left), "the main window is still open");
        check(rt::Window::openWindows().empty(), "a window is still open after the program ended");
    }

    // ------------------------------------------------------------- details

    static constexpr std::uint32_t kTitleColor = 0x002020C0;
    static constexpr std::uint32_t kBackColor = 0x00603010;

    std::string computed(rt::ReportControl* report, const std::string& name)
    {
        const rt::report::Definition& def = report->view().definition();
        const int i = def.findObject(name);
        if (i < 0)
            throw Stop("the track list has no " + name);
        return report->view().computeValue(def.objects[std::size_t(i)]);
    }

    void typeIntoCell(rt::ReportControl* grid, const std::string& column, long row, const std::string& text)
    {
        done(road::clickObject(grid, column, row), "cannot click " + column + " of row " + std::to_string(row));
        rt::ReportWidget* w = grid->reportWidget();
        if (!w->isEditing())
            throw Stop("a click on " + column + " of row " + std::to_string(row) + " opened no editor");
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        road::type(text);
    }

    // The item box's text as the descriptions make it: name TAB description
    // CR LF a track.
    static std::string trackLines(const std::string (&texts)[3])
    {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += kTracks[kOrder[i]].name + "\t" + texts[i] + "\r\n";
        return s;
    }

    // The properties dialog on the title: font, size and colour from the
    // pickers, the position typed, OK.
    void editTitleInProperties()
    {
        std::string trouble;
        bool wasUp = false;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            rt::Window* dlg = propertiesDialog();
            if (!dlg || !QApplication::activeModalWidget())
                return;
            timer->stop();
            timer->deleteLater();
            wasUp = true;
            try {
                auto* tabs = dynamic_cast<rt::Tab*>(road::find(dlg, "tab_1"));
                if (!tabs)
                    throw Stop("the properties dialog has no tabs");
                auto page = [&](int index, const char* name) {
                    if (std::string why = road::pickTab(tabs, index); !why.empty())
                        throw Stop(std::string("cannot pick ") + name + ": " + why);
                    if (!road::find(dlg, std::string("tab_1.") + name) || tabs->SelectedTab != index)
                        throw Stop(std::string("the properties dialog did not show ") + name);
                };
                auto pressIn = [&](const std::string& path) {
                    rt::DragObject* c = road::find(dlg, path);
                    if (std::string why = road::unusable(c); !why.empty())
                        throw Stop(path + ": " + why);
                    if (std::string why = road::click(c); !why.empty())
                        throw Stop(path + ": " + why);
                };
                page(4, "tabpage_d");
                rt::dialogs::FontChoice font;
                font.face = "Liberation Serif";
                font.pointSize = 160;
                answers.expect(DialogKind::Font, DialogAnswer::chosenFont(font));
                pressIn("tab_1.tabpage_d.cb_d_font");
                answers.expect(DialogKind::Color, DialogAnswer::chosenColor(kTitleColor));
                pressIn("tab_1.tabpage_d.cb_d_scolor");
                page(5, "tabpage_e");
                for (auto [edit, value] : {std::pair{"sle_x", "160"}, std::pair{"sle_y", "120"}}) {
                    rt::DragObject* c = road::find(dlg, std::string("tab_1.tabpage_e.") + edit);
                    if (std::string why = road::unusable(c); !why.empty())
                        throw Stop(std::string(edit) + ": " + why);
                    if (std::string why = road::typeInto(c, value); !why.empty())
                        throw Stop(std::string(edit) + ": " + why);
                }
                pressIn("cb_p_ok");
            } catch (const std::exception& e) {
                trouble = e.what();
            }
            if (rt::Window* still = propertiesDialog())
                rt::Close(still);
        });
        timer->start(20);
        press("tab_1.tabpage_4.cb_4_prop");
        road::settle();
        if (!wasUp) {
            delete timer;
            throw Stop("Properties opened no modal dialog");
        }
        if (!trouble.empty())
            throw Stop("in the properties dialog: " + trouble);
    }

    // The cover as the designer shows it.
    static QImage onScreen(rt::ReportControl* cover)
    {
        road::settle();
        return cover->reportWidget()->viewport()->grab().toImage();
    }

    // What must survive a save and an open of the layout file.
    static std::vector<std::string> coverFacts(rt::ReportControl* cover)
    {
        std::vector<std::string> facts;
        for (const char* column : {"title_left", "item_left", "mask_left"})
            facts.push_back(std::string(column) + " = " + cover->GetItemString(1, column));
        for (const char* attr : {"title_left.font.face", "title_left.font.height", "title_left.color", "title_left.x",
                                 "title_left.y", "item_left.font.face", "item_left.font.escapement",
                                 "t_right.background.color", "t_right.visible", "pic_face.filename", "ReportView.Zoom",
                                 "pic_face.visible", "pic_back.visible"})
            facts.push_back(std::string(attr) + " = " + cover->Describe(attr));
        facts.push_back("layout = " + cover->view().definition().name);
        return facts;
    }

    // The dark run through `from` along its row (`across`) or its column:
    // the first dark pixel and the first light one after it, in millimetres.
    static std::pair<double, double> darkRun(const QImage& img, QPoint from, bool across, double pxPerMm)
    {
        auto dark = [&](int i) {
            const QPoint p = across ? QPoint(i, from.y()) : QPoint(from.x(), i);
            return img.rect().contains(p) && qGray(img.pixel(p)) < 128;
        };
        const int start = across ? from.x() : from.y();
        if (!dark(start))
            return {0, 0};
        int first = start, end = start;
        while (dark(first - 1))
            --first;
        while (dark(end))
            ++end;
        return {first / pxPerMm, end / pxPerMm};
    }
    static std::string mm(double left, double top, double right, double bottom)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%.2f, %.2f to %.2f, %.2f mm", left, top, right, bottom);
        return text;
    }

    // One printed PDF: the front picture and the back colour are dark
    // panels; across and down through the middle of each, the dark run
    // starts and ends where the layout puts the panel (within 0.2 mm); the title and each track's
    // name are in the text layer (the long descriptions do not fit the
    // vertical items box, which cuts them).
    void checkPrintedCover(rt::ReportControl* cover, const QString& pdf)
    {
        const QString toppm = QStandardPaths::findExecutable("pdftoppm");
        const QString totext = QStandardPaths::findExecutable("pdftotext");
        if (toppm.isEmpty() || totext.isEmpty())
            throw NotThere("poppler-utils (pdftoppm, pdftotext) are not installed");
        QTemporaryDir out;
        QProcess proc;
        proc.start(toppm, {"-r", "254", "-gray", "-singlefile", pdf, out.filePath("page")});
        check(proc.waitForFinished(60000) && proc.exitCode() == 0, "pdftoppm could not read " + pdf.toStdString());
        QImage img(out.filePath("page.pgm"));
        check(!img.isNull(), "no page image for " + pdf.toStdString());
        const double pxPerMm = 10; // 254 dpi
        const rt::report::Definition& def = cover->view().definition();
        for (const char* panel : {"pic_face", "t_right"}) {
            auto units = [&](const char* attr) { return std::stod(cover->Describe(std::string(panel) + "." + attr)); };
            const double left = (def.marginLeft + units("x")) / rt::report::kUnitsPerMmX;
            const double top = (def.marginTop + units("y")) / rt::report::kUnitsPerMmY;
            const double right = left + units("width") / rt::report::kUnitsPerMmX;
            const double bottom = top + units("height") / rt::report::kUnitsPerMmY;
            const QPoint middle(int((left + right) / 2 * pxPerMm), int((top + bottom) / 2 * pxPerMm));
            const auto [gotLeft, gotRight] = darkRun(img, middle, true, pxPerMm);
            const auto [gotTop, gotBottom] = darkRun(img, middle, false, pxPerMm);
            const double worst = std::max({std::abs(gotLeft - left), std::abs(gotRight - right),
                                           std::abs(gotTop - top), std::abs(gotBottom - bottom)});
            if (worst > 0.2)
                throw Stop(std::string(panel) + " printed at " + mm(gotLeft, gotTop, gotRight, gotBottom) +
                           ", laid out at " + mm(left, top, right, bottom));
        }
        proc.start(totext, {"-raw", pdf, "-"});
        check(proc.waitForFinished(60000) && proc.exitCode() == 0, "pdftotext could not read " + pdf.toStdString());
        // Words of vertical text come one to a line: compare without blanks.
        auto bare = [](QString s) { return s.remove(QRegularExpression("\\s")); };
        const QString text = bare(QString::fromUtf8(proc.readAllStandardOutput()));
        check(text.contains(bare(QString::fromStdString(kTitle))), "the printed cover lacks the title");
        check(text.contains(bare(QString::fromStdString(kOther))), "the printed cover lacks the other information");
        for (int i = 0; i < 3; ++i)
            check(text.contains(bare(QString::fromStdString(kTracks[kOrder[i]].name))),
                  "the printed cover lacks the name of track " + std::to_string(i + 1));
    }

    road::Answers answers;

private:
    QTemporaryDir tmp_;
    QString root_;
    QString savedCwd_;
    std::string savedHome_;
    std::unique_ptr<rt::dialogs::ScopedDialogHost> host_;
    std::unique_ptr<tavrel> app_;
    std::string items_;
    QImage band_;
};

} // namespace

TEST_F(RoadTest, FromAFolderOfMusicToAPrintedCover)
{
    walk("start the program", [&] { startProgram(); });
    walk("Select Folder: choose and order the tracks", [&] { chooseTracks(); });
    walk("Description: lengths, play times and descriptions", [&] { describeTracks(); });
    walk("File List: the disc texts and their file", [&] { writeDiscTexts(); });
    walk("Select style: the DVD", [&] { chooseDvd(); });
    walk("Edit Cover: properties, backgrounds, vertical text, zoom, layout file", [&] { designCover(); });
    walk("Print Cover: two copies on the PDF printer", [&] { printCover(); });
    walk("Help, then close the program", [&] { helpAndClose(); });
}
