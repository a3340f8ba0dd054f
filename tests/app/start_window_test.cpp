// The start window: what it records, its shape, the hand-over to the main
// window, and the application's open.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QThread>

#include "core/clock.h"
#include "core/startup.h"

#include "app/centerdesktop.h"
#include "app/globals.h"
#include "app/tavrel.h"
#include "app/w_logo.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "os/home.h"
#include "os/printers.h"
#include "os/profile.h"
#include "os/registry.h"
#include "runtime/os/os_fixture.h"
#include "runtime/os/print_system_fake.h"
#include "runtime/ui/ui_support.h"
#include "win32/handles.h"
#include "win32/window_target.h"

namespace {

const char* kNtKey = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";

class StartWindowTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        // The program folder's name ends with a blank, which gs_path loses.
        mkdir("prog ");
        // The logo is looked up in the program folder, which tests run in.
        ASSERT_TRUE(QFile::copy("tvz1_logo.jpg", QString::fromStdString(host("prog /tvz1_logo.jpg"))));
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(host("prog "))));
        rt::os::ensureHome();
    }
    void TearDown() override
    {
        if (rt::IsValid(w_logo))
            rt::Close(w_logo);
        if (rt::IsValid(w_main_left))
            rt::Close(w_main_left);
        uitest::settle();
        gs_path = gs_systmppath = gs_os = "";
        OsTest::TearDown();
    }
};

TEST_F(StartWindowTest, RecordsTheProgramFolderTheTemporaryFolderAndTheProductName)
{
    rt::String systemRoot, productName;
    ASSERT_EQ(rt::RegistryGet(kNtKey, "SystemRoot", systemRoot), 1);
    ASSERT_EQ(rt::RegistryGet(kNtKey, "ProductName", productName), 1);
    ASSERT_FALSE(productName.empty());

    ASSERT_EQ(rt::Open(w_logo), 1);
    EXPECT_EQ(w_logo->Control, (std::vector<rt::DragObject*>{w_logo->cb_go, w_logo->st_1, w_logo->st_dir,
                                                               w_logo->lb_dir, w_logo->p_1}));
    EXPECT_EQ(w_logo->st_dir->Text.get(), "D:\\prog ");
    EXPECT_EQ(gs_path, "D:\\prog");
    EXPECT_EQ(gs_systmppath, systemRoot + "\\TEMP");
    EXPECT_EQ(gs_os, productName);
    EXPECT_EQ(w_logo->st_1->Text.get(), "326  231");
    EXPECT_FALSE(w_logo->cb_go->Visible);
}

TEST_F(StartWindowTest, WithoutAProductNameTheNameStaysEmptyAndStartUpGoesOn)
{
    // Take the seeded value out of the private registry file.
    QFile file(QString::fromStdString(rt::os::registryFileHost()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray kept;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.contains("ProductName") && !line.isEmpty())
            kept += line + '\n';
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept);
    file.close();
    rt::String probe = "unchanged";
    ASSERT_EQ(rt::RegistryGet(kNtKey, "ProductName", probe), -1);

    ASSERT_EQ(rt::Open(w_logo), 1);
    EXPECT_EQ(gs_os, "");
    EXPECT_NE(gs_systmppath, "\\TEMP"); // SystemRoot was still read
    // The shape and the timer still follow.
    EXPECT_TRUE(rt::win32::windowFromHandle(w_logo->Handle())->windowRegion().has_value());
}

TEST_F(StartWindowTest, TheShapeIsTheRoundedRectangleUnitedWithThreeEllipses)
{
    ASSERT_EQ(rt::Open(w_logo), 1);
    std::optional<QRegion> region = rt::win32::windowFromHandle(w_logo->Handle())->windowRegion();
    ASSERT_TRUE(region.has_value());
    struct Case { int x, y; bool inside; const char* what; };
    for (Case c : {Case{5, 100, true, "left edge of the rectangle"}, Case{325, 100, true, "its last column"},
                   Case{326, 100, false, "right of it"}, Case{160, 230, true, "its last row"},
                   Case{160, 231, false, "below it"}, Case{0, 30, false, "its rounded corner"},
                   Case{320, 225, true, "inside the lower right corner"}, Case{325, 230, false, "that corner"},
                   Case{60, 25, true, "first ellipse above the rectangle"},
                   Case{90, 12, true, "second ellipse"}, Case{140, 1, true, "top of the third ellipse"},
                   Case{10, 10, false, "above the rectangle left of the ellipses"},
                   Case{250, 20, false, "above the rectangle right of the ellipses"},
                   Case{100, 3, false, "between the second and third ellipse"}})
        EXPECT_EQ(region->contains(QPoint(c.x, c.y)), c.inside) << c.what << " (" << c.x << ", " << c.y << ")";
}

TEST_F(StartWindowTest, OneSecondLaterTheMainWindowOpensAndTheStartWindowCloses)
{
    // The window's timer runs on the runtime's clock, moved on by hand.
    rt::clock::ManualTime manual;
    auto wait = [](int ms) {
        rt::clock::advance(ms);
        uitest::settle();
    };
    tavrel app;
    app.open("--ignored /x"); // the command line is not read
    ASSERT_TRUE(rt::IsValid(w_logo));
    wait(300);
    EXPECT_EQ(w_main_left, nullptr);
    EXPECT_TRUE(rt::IsValid(w_logo));
    for (int i = 0; i < 40 && !w_main_left; i++)
        wait(50);
    ASSERT_TRUE(rt::IsValid(w_main_left));
    EXPECT_EQ(w_logo, nullptr);
    // Only one main window: the closed start window's timer is gone.
    class w_main_left* first = w_main_left;
    wait(1200);
    EXPECT_EQ(w_main_left, first);
    EXPECT_EQ(w_main_left->Title.get(), "Tavrel");
}

TEST_F(StartWindowTest, ARightClickOnTheLogoShowsTheColourAsADecimalNumber)
{
    rt::dialogs::ScriptedDialogHost dialogs;
    rt::dialogs::ScopedDialogHost scoped(dialogs);
    ASSERT_EQ(rt::Open(w_logo), 1);
    uitest::mouse(w_logo->p_1->widget(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton,
                  Qt::RightButton);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const auto& box = dialogs.requests()[0];
    EXPECT_EQ(box.title, "");
    ASSERT_FALSE(box.text.empty());
    EXPECT_EQ(box.text.find_first_not_of("0123456789"), std::string::npos) << box.text;
    EXPECT_NE(box.text, "4294967295"); // a pixel of the picture, not an invalid read
}

namespace {

// A message box that cannot be shown: the handler ends with a runtime error.
struct FailingDialogs : rt::dialogs::DialogHost {
    rt::dialogs::DialogAnswer show(const rt::dialogs::DialogRequest&) override
    {
        throw rt::RuntimeError("the message box cannot be shown");
    }
};

} // namespace

TEST_F(StartWindowTest, AColourReadOutThatFailsGivesItsDeviceContextBack)
{
    FailingDialogs dialogs;
    rt::dialogs::ScopedDialogHost scoped(dialogs);
    ASSERT_EQ(rt::Open(w_logo), 1);
    const struct { const char* where; std::function<rt::Long()> click; } cases[] = {
        {"picture", [] { return w_logo->p_1->rbuttondown(0, 10, 10); }},
        {"window", [] { return w_logo->clicked(0, 10, 10); }},
    };
    for (const auto& c : cases) {
        const std::size_t dcs = rt::win32::liveHandleCount(rt::win32::HandleKind::DC);
        EXPECT_THROW(c.click(), rt::RuntimeError) << c.where;
        EXPECT_EQ(rt::win32::liveHandleCount(rt::win32::HandleKind::DC), dcs) << c.where;
    }
}

TEST_F(StartWindowTest, TheHiddenButtonCutsTheWindowToTheLogosOutline)
{
    ASSERT_EQ(rt::Open(w_logo), 1);
    ASSERT_EQ(w_logo->cb_go->TriggerEvent("clicked"), 1);
    std::optional<QRegion> region = rt::win32::windowFromHandle(w_logo->Handle())->windowRegion();
    ASSERT_TRUE(region.has_value());
    EXPECT_FALSE(region->contains(QPoint(0, 0))); // the background colour
    EXPECT_TRUE(region->contains(QPoint(160, 60))); // the disc
}

TEST(CenterDesktop, HalvesTheDifferenceTruncatingTowardZero)
{
    // The offscreen screen is 1024 x 768 pixels: 4681 x 3072 units.
    struct Case { rt::Long width, height, x, y; };
    for (Case c : {Case{1490, 924, 1595, 1074}, Case{4674, 3065, 3, 3}, Case{4688, 3079, -3, -3},
                   Case{4681, 3072, 0, 0}, Case{6000, 4000, -659, -464}}) {
        struct w_probe : rt::Window {
            w_probe() : rt::Window("w_probe") {}
        };
        w_probe* w = nullptr;
        ASSERT_EQ(rt::Open(w), 1);
        w->Width = c.width;
        w->Height = c.height;
        centerdesktop(w);
        EXPECT_EQ(rt::Long(w->X), c.x) << c.width;
        EXPECT_EQ(rt::Long(w->Y), c.y) << c.height;
        rt::Close(w);
        uitest::settle();
    }
    EXPECT_THROW(centerdesktop(nullptr), rt::RuntimeError);
}

} // namespace

// Start-up asks nothing of the print system before the first window: with a
// scheduler that accepts and never answers, the start and then the main
// window open while the question is still out, and once the scheduler is
// gone the question fails without touching the default printer's entries.
TEST_F(StartWindowTest, AMutePrintSystemHoldsUpNoWindow)
{
    PrintSystemFake system(PrintSystemFake::Mute, 4000);
    rt::clock::ManualTime manual;
    const char* windowsKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    rt::String device;
    rt::startRuntime("");
    EXPECT_EQ(rt::RegistryGet(windowsKey, "Device", device), -1) << "written before the print system answered";
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(host("prog "))));

    tavrel app;
    app.open("");
    ASSERT_TRUE(rt::IsValid(w_logo));
    for (int i = 0; i < 40 && !w_main_left; i++) {
        rt::clock::advance(50);
        uitest::settle();
    }
    ASSERT_TRUE(rt::IsValid(w_main_left));

    // The question fails once the scheduler is gone, and a failed question
    // makes no printer the default.
    system.hangUp();
    for (int i = 0; i < 1000 && rt::os::backgroundAnswersApplied() == 0; ++i) {
        QThread::msleep(10);
        uitest::settle();
    }
    ASSERT_EQ(rt::os::backgroundAnswersApplied(), 1);
    EXPECT_EQ(rt::RegistryGet(windowsKey, "Device", device), -1);
    EXPECT_EQ(rt::ProfileString("win.ini", "windows", "device", ""), "");
}
