/*
 * Drives the runtime's windows and controls through Qt events, then checks their pixels, fields
 * and counters. The areas covered are owner drawing, style bits and regions, pictures loaded from
 * bytes, edit width limits, vertical text, response windows, resize, hosted components, default
 * and cancel keys, controls that close their own window, key routing and the paint cycle. Each
 * test opens a window class through its global variable with rt::Open. That builds the controls in
 * create() and fills the typed pointer fields. Each test ends with rt::Close and uitest::settle,
 * which runs posted work and deferred deletes so the next test starts with no window open.
 */
#include <gtest/gtest.h>

#include <QTextBrowser>

#include <QBuffer>
#include <QImage>
#include <QLineEdit>

#include "ui/ui.h"
#include "ui_support.h"
#include "gdi/gdi.h"

namespace {

// An owner-drawn button paints its whole face blue in its paint event.
struct cb_drawn_t : rt::CommandButton {
    // Counts the paint events, so the test can tell that this handler, not the native look,
    // produced the face.
    int paints = 0;
    cb_drawn_t() : rt::CommandButton("cb_drawn")
    {
        // Binding ue_paint to the paint message makes this lambda the paint handler. It fills the
        // whole surface with pure blue, so any pixel of the button shows whether the painted
        // surface is what appears.
        bindUserEvent("ue_paint", rt::wm::PAINT, [this](const rt::MessageArgs&) {
            ++paints;
            surface().fill(QColor(0, 0, 255));
            return rt::Long(1);
        });
    }
};

struct w_surface : rt::Window {
    cb_drawn_t* cb_drawn = nullptr;
    rt::Picture* p_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    rt::StaticText* st_v = nullptr;
    // Counted by the window's own clicked event: a press on the bare window adds one, a press on
    // the picture adds none.
    int clicks = 0;
    w_surface() : rt::Window("w_surface")
    {
        Width = 1490;
        Height = 924;
        BackColor = 0x00FFFFFF;
    }
    void create() override
    {
        // Sizes are in units, so 320 x 80 is about 70 x 20 pixels. The probe points the tests use,
        // such as (30, 10) and (35, 9), lie inside these controls.
        cb_drawn = insert<cb_drawn_t>(0, 0, 320, 80);
        cb_drawn->Text = "&Next";
        p_1 = insert<rt::Picture>(400, 0, 320, 80);
        sle_1 = insert<rt::SingleLineEdit>(800, 0, 320, 80);
        // With AutoHScroll off, the edit refuses characters once its text fills the visible width.
        sle_1->AutoHScroll = false;
        st_v = insert<rt::StaticText>(0, 200, 200, 600);
        // The leading @ in the face name asks for text that runs down the label; the third test
        // checks this by counting rows that have ink.
        st_v->FaceName = "@Arial";
        st_v->Text = "Vertical";
    }
    rt::Long clicked(rt::ULong, rt::Integer, rt::Integer) override { ++clicks; return 0; }
};
// rt::Open creates the instance into this variable and rt::Close sets it back to nullptr.
w_surface* w_surface_var = nullptr;

TEST(Surface, OwnerDrawStyleReplacesTheNativeLookWithThePaintedSurface)
{
    rt::Open(w_surface_var);
    w_surface* w = w_surface_var;
    // The style change goes through the handle's target, so the handle must lead back to the very
    // button object.
    rt::win32::WindowTarget* target = rt::win32::windowFromHandle(w->cb_drawn->Handle());
    ASSERT_EQ(target, w->cb_drawn);
    QImage before = w->cb_drawn->widget()->grab().toImage();
    // Before the style change the button keeps its native look, so its face is not the painted
    // blue.
    EXPECT_NE(before.pixelColor(30, 10), QColor(0, 0, 255));
    // Clears the low four bits of the style word and puts 11 there. After that, grabbing the
    // widget must show the blue surface drawn by the paint handler.
    target->setStyleWord((target->styleWord() & ~0x0Fu) | 11u);
    QImage after = w->cb_drawn->widget()->grab().toImage();
    EXPECT_EQ(after.pixelColor(30, 10), QColor(0, 0, 255));
    EXPECT_GE(w->cb_drawn->paints, 1);
    rt::Close(w);
    uitest::settle();
}

TEST(Surface, WindowStyleAndRegionShapeTheWindow)
{
    rt::Open(w_surface_var);
    w_surface* w = w_surface_var;
    QWidget* top = w->widget();
    // A new window starts with a frame. Clearing the border bit must make it frameless at once,
    // not only on the next show.
    EXPECT_FALSE(top->windowFlags() & Qt::FramelessWindowHint);
    w->setStyleWord(w->styleWord() & ~0x00800000u); // WS_BORDER off
    EXPECT_TRUE(top->windowFlags() & Qt::FramelessWindowHint);
    // The region becomes the widget's mask. Passing std::nullopt removes it again, leaving an
    // empty mask.
    w->setWindowRegion(QRegion(0, 30, 326, 201));
    EXPECT_EQ(top->mask(), QRegion(0, 30, 326, 201));
    w->setWindowRegion(std::nullopt);
    EXPECT_TRUE(top->mask().isEmpty());
    // A click on the window outside its controls is the window's.
    uitest::mouse(top, QEvent::MouseButtonPress, QPoint(300, 200));
    // This press is the picture's, so of the two presses only the first adds to clicks.
    uitest::mouse(w->p_1->widget(), QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_EQ(w->clicks, 1);
    rt::Close(w);
    uitest::settle();
}

TEST(Surface, PictureFromBytesAndEditWidthLimit)
{
    rt::Open(w_surface_var);
    w_surface* w = w_surface_var;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // The same 8 x 8 red image is encoded once as BMP and once as JPG, and SetPicture must return
    // 1 for each. JPG is lossy, so the colour is checked with margins rather than for equality.
    for (const char* format : {"BMP", "JPG"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, format);
        EXPECT_EQ(w->p_1->SetPicture(rt::Blob(bytes.constData(), size_t(bytes.size()))), 1) << format;
        QImage shot = w->p_1->widget()->grab().toImage();
        QColor c = shot.pixelColor(35, 9); // stretched over the control
        EXPECT_GT(c.red(), 240);
        EXPECT_LT(c.green(), 20);
    }
    // Its pixels as the Windows layer reads them.
    QColor seen = w->p_1->surface().pixelColor(35, 9);
    // surface() holds the pixels that the Windows layer reads, so it must agree with the red on
    // screen.
    EXPECT_GT(seen.red(), 240);
    // Bytes that decode to no image give -1, and the surface must then stop showing the previous
    // picture at that point.
    EXPECT_EQ(w->p_1->SetPicture("not a picture"), -1);
    EXPECT_NE(w->p_1->surface().pixelColor(35, 9), seen);

    // Without AutoHScroll the edit takes no more than it can show.
    auto* edit = static_cast<QLineEdit*>(w->sle_1->widget());
    edit->setFocus();
    // Forty W presses are far more than a 70 pixel wide edit can show. The text must stop
    // somewhere between 3 and 39 characters and still fit within the widget's width.
    for (int i = 0; i < 40; ++i)
        uitest::key(edit, Qt::Key_W, "W");
    std::string typed = w->sle_1->Text;
    EXPECT_GT(typed.size(), 2u);
    EXPECT_LT(typed.size(), 40u);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());

    // Vertical text of an "@" face runs down the label.
    QImage label = w->st_v->widget()->grab().toImage();
    // Counts the rows that hold at least one pixel with gray below 128. The break leaves a row at
    // its first dark pixel, so each row counts once.
    int inkRows = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            if (qGray(label.pixel(x, y)) < 128) {
                ++inkRows;
                break;
            }
    EXPECT_GT(inkRows, 25); // far taller than one line of 9-point text
    rt::Close(w);
    uitest::settle();
}

} // namespace

namespace {

struct w_modal : rt::Window {
    std::vector<std::string> seen;
    w_modal() : rt::Window("w_properties")
    {
        // A Response window makes the Open call wait until the window has closed.
        WindowType = rt::Response;
        Width = 1000;
        Height = 800;
    }
    rt::Long open() override
    {
        // The parameter given to OpenWithParm is read from rt::message while open runs.
        seen.push_back("open " + rt::message.StringParm);
        // The 10 ms timer closes the window from inside its own loop, so the blocked Open returns
        // without any input from the test.
        Timer(0.01);
        return 0;
    }
    rt::Long timer() override
    {
        seen.push_back("timer");
        rt::Close(this);
        return 0;
    }
    rt::Long close() override { seen.push_back("close"); return 0; }
};
w_modal* w_properties = nullptr;

TEST(Surface, AResponseWindowHoldsTheCallerUntilItCloses)
{
    rt::OpenWithParm(w_properties, std::string("title_left"));
    // Open returned: the window has run its timer and closed.
    EXPECT_EQ(w_properties, nullptr);
    // Errors are cleared only after the modal loop has ended, so the check sees just what settling
    // the closed window raises.
    rt::clearRuntimeErrors();
    uitest::settle();
    EXPECT_TRUE(rt::runtimeErrors().empty());
}

struct plb_file_t : rt::PictureListBox {
    std::vector<int> sizes;
    plb_file_t() : rt::PictureListBox("plb_file") {}
    // Records every width passed to resize, in units.
    rt::Long resize(rt::ULong, rt::Integer w, rt::Integer) override { sizes.push_back(w); return 0; }
};

struct ole_test : rt::OleComponent {
    std::string* last;
    explicit ole_test(std::string* l) : last(l) {}
    // Gives the control an empty QWidget to host. Navigate stores the address through the pointer
    // received at construction.
    QWidget* createWidget(QWidget* parent) override { return new QWidget(parent); }
    rt::Long Navigate(const rt::String& address) override { *last = address; return 0; }
};

struct w_misc : rt::Window {
    plb_file_t* plb_file = nullptr;
    rt::OleControl* ole_1 = nullptr;
    rt::OleControl* ole_2 = nullptr;
    w_misc() : rt::Window("w_misc") {}
    void create() override
    {
        plb_file = insert<plb_file_t>(18, 416, 1088, 1268);
        ole_1 = insert<rt::OleControl>(0, 0, 400, 400);
        ole_1->ComponentName = "test.browser";
        // ole_2 gets no ComponentName, so asking for its Object throws rt::RuntimeError.
        ole_2 = insert<rt::OleControl>(0, 0, 400, 400);
    }
};
w_misc* w_misc_var = nullptr;

TEST(Surface, ControlsRaiseResizeAndHostedComponentsAnswerByName)
{
    std::string navigated;
    // The component is registered as Test.Browser while ole_1 asks for test.browser, so the lookup
    // must not depend on letter case.
    rt::registerOleComponent("Test.Browser", [&] { return std::make_unique<ole_test>(&navigated); });
    rt::Open(w_misc_var);
    w_misc* w = w_misc_var;
    // Clearing first means that only resize events from the Resize call below are checked.
    w->plb_file->sizes.clear();
    w->plb_file->Resize(1288, 1268);
    ASSERT_FALSE(w->plb_file->sizes.empty());
    EXPECT_EQ(w->plb_file->sizes.back(), 1289); // 282 px back in units
    // Width keeps the 1288 units that were assigned. The event instead carries 1289, because 1288
    // units round to 282 pixels and 282 pixels convert back to 1289 units.
    EXPECT_EQ(rt::Long(w->plb_file->Width), 1288);

    w->ole_1->Object().Navigate("C:\\help\\index.htm");
    EXPECT_EQ(navigated, "C:\\help\\index.htm");
    EXPECT_THROW(w->ole_2->Object(), rt::RuntimeError);
    rt::Close(w);
    uitest::settle();
}

} // namespace

namespace {

struct cb_ok_t : rt::CommandButton {
    int clicks = 0;
    cb_ok_t() : rt::CommandButton("cb_ok") {}
    rt::Long clicked() override { ++clicks; return 0; }
};

struct w_dialog : rt::Window {
    cb_ok_t* cb_ok = nullptr;
    cb_ok_t* cb_cancel = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    w_dialog() : rt::Window("w_dialog") {}
    void create() override
    {
        sle_1 = insert<rt::SingleLineEdit>(0, 0, 400, 80);
        cb_ok = insert<cb_ok_t>(0, 100, 300, 90);
        // Default makes Return in the edit click cb_ok, and Cancel makes Escape click cb_cancel.
        // Both use cb_ok_t, so each button keeps its own count.
        cb_ok->Default = true;
        cb_cancel = insert<cb_ok_t>(400, 100, 300, 90);
        cb_cancel->Cancel = true;
    }
};
w_dialog* w_dialog_var = nullptr;

TEST(Surface, EnterAndEscapeClickTheDefaultAndCancelButtons)
{
    rt::Open(w_dialog_var);
    w_dialog* w = w_dialog_var;
    QWidget* edit = w->sle_1->widget();
    // Every key goes to the edit, not to a button. Return, Escape, Return gives two clicks to the
    // default button and one to the cancel button.
    uitest::key(edit, Qt::Key_Return);
    uitest::key(edit, Qt::Key_Escape);
    uitest::key(edit, Qt::Key_Return);
    EXPECT_EQ(w->cb_ok->clicks, 2);
    EXPECT_EQ(w->cb_cancel->clicks, 1);
    rt::Close(w);
    uitest::settle();
}

} // namespace

namespace {

struct st_close_t : rt::StaticText {
    st_close_t() : rt::StaticText("st_close") {}
    rt::Long clicked() override
    {
        // Closes the parent window from inside the control's own clicked handler, while the click
        // is still being dispatched.
        rt::Close(dynamic_cast<rt::Window*>(GetParent()));
        return 0;
    }
};
struct cb_close_t : rt::CommandButton {
    cb_close_t() : rt::CommandButton("cb_close") {}
    rt::Long clicked() override
    {
        rt::Close(dynamic_cast<rt::Window*>(GetParent()));
        return 0;
    }
};
struct w_closing : rt::Window {
    st_close_t* st_close = nullptr;
    cb_close_t* cb_close = nullptr;
    w_closing() : rt::Window("w_closing") {}
    void create() override
    {
        st_close = insert<st_close_t>(0, 0, 300, 80);
        cb_close = insert<cb_close_t>(0, 100, 300, 80);
    }
};
w_closing* w_closing_var = nullptr;

TEST(Surface, AControlMayCloseItsWindowFromItsOwnClick)
{
    rt::clearRuntimeErrors();
    rt::Open(w_closing_var);
    // click sends a press and then a release. Whichever of them raises clicked, the window must
    // close and the variable must be cleared without a runtime error, for a static text and for a
    // button alike.
    uitest::click(w_closing_var->st_close->widget(), QPoint(4, 4));
    EXPECT_EQ(w_closing_var, nullptr);
    uitest::settle();
    rt::Open(w_closing_var);
    uitest::click(w_closing_var->cb_close->widget(), QPoint(4, 4));
    EXPECT_EQ(w_closing_var, nullptr);
    uitest::settle();
    EXPECT_TRUE(rt::runtimeErrors().empty());
}

} // namespace

namespace {

struct uo_keys : rt::UserObject {
    std::vector<rt::ULong> keys;
    uo_keys() : rt::UserObject("uo_keys")
    {
        // Stores the key code of each message, so the test can compare exact codes: 0x20 for space
        // and 0x0D for Return.
        bindUserEvent("ue_keydown", rt::wm::KEYDOWN, [this](const rt::MessageArgs& m) {
            keys.push_back(m.key);
            return rt::Long(0);
        });
    }
};
struct w_keys : rt::Window {
    uo_keys* uo_1 = nullptr;
    int windowKeys = 0;
    w_keys() : rt::Window("w_keys")
    {
        // The window binds the same user event, so its counter shows whether a key sent to the
        // control also reached the window.
        bindUserEvent("ue_keydown", rt::wm::KEYDOWN, [this](const rt::MessageArgs&) {
            ++windowKeys;
            return rt::Long(0);
        });
    }
    void create() override { uo_1 = insert<uo_keys>(0, 0, 200, 200); }
};
w_keys* w_keys_var = nullptr;

TEST(Surface, KeyMessagesBelongToTheControlThatReceivedThem)
{
    rt::Open(w_keys_var);
    uitest::key(w_keys_var->uo_1->widget(), Qt::Key_Space, " ");
    uitest::key(w_keys_var->uo_1->widget(), Qt::Key_Return);
    EXPECT_EQ(w_keys_var->uo_1->keys, (std::vector<rt::ULong>{0x20, 0x0D}));
    EXPECT_EQ(w_keys_var->windowKeys, 0);
    uitest::key(w_keys_var->widget(), Qt::Key_A, "a");
    EXPECT_EQ(w_keys_var->windowKeys, 1);
    // A key that the window has first after its control had the last one
    // (each event made in the same place, so with the same address).
    auto press = [](QWidget* w, int k) {
        // Sends only a press, with no text and no release.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // Two rounds of control then window. The window ends at 1 + 2 = 3 keys and the control at 2 +
    // 2 = 4.
    for (int i = 0; i < 2; ++i) {
        press(w_keys_var->uo_1->widget(), Qt::Key_B);
        press(w_keys_var->widget(), Qt::Key_C);
    }
    EXPECT_EQ(w_keys_var->windowKeys, 3);
    EXPECT_EQ(w_keys_var->uo_1->keys.size(), 4u);
    rt::Close(w_keys_var);
    uitest::settle();
}

} // namespace

namespace {

struct w_help : rt::Window {
    rt::OleControl* ole_1 = nullptr;
    w_help() : rt::Window("w_help") {}
    void create() override
    {
        ole_1 = insert<rt::OleControl>(0, 0, 1200, 800);
        // Shell.Explorer.2 is a built-in class name. The control hosts a QTextBrowser, which the
        // test finds among the widget's children.
        ole_1->ComponentName = "Shell.Explorer.2";
    }
};
w_help* w_help_var = nullptr;

TEST(Surface, TheBuiltInBrowserIsHostedByItsClassName)
{
    rt::Open(w_help_var);
    w_help* w = w_help_var;
    w->ole_1->Object().Navigate("help\\index.htm"); // the program folder is current
    auto* browser = w->ole_1->widget()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // source() is a file URL whose local path uses forward slashes, so the backslash address is
    // matched as help/index.htm. The page must also have loaded some text.
    EXPECT_TRUE(browser->source().toLocalFile().endsWith("help/index.htm"));
    EXPECT_FALSE(browser->toPlainText().isEmpty());
    rt::Close(w);
    uitest::settle();
}

} // namespace

namespace {

// A window that draws through its paint DC, as the drawn controls do.
struct w_painted : rt::Window {
    int paints = 0;
    w_painted() : rt::Window("w_painted")
    {
        Width = 400;
        Height = 300;
        // Draws through the device context in the message arguments rather than through the
        // surface, and returns 1.
        bindUserEvent("ue_paint", rt::wm::PAINT, [this](const rt::MessageArgs& m) {
            ++paints;
            rt::win32::SetPixel(m.hdc, 1, 1, 0x000000FF);
            return rt::Long(1);
        });
    }
};
w_painted* w_painted_var = nullptr;

} // namespace

TEST(Surface, DrawingInThePaintEventAsksForNoFurtherPaint)
{
    rt::Open(w_painted_var);
    w_painted* w = w_painted_var;
    // The event loop comes to rest: painting does not schedule another paint.
    int rounds = 0;
    // Calls rt::Yield until it returns false. Reaching 1000 rounds would mean each paint keeps
    // queuing another one.
    while (rt::Yield() && rounds < 1000)
        ++rounds;
    EXPECT_LT(rounds, 1000);
    // repaint paints at once, so paints is at least 1 afterwards. Processing the queue after that
    // must not add another paint.
    w->widget()->repaint();
    ASSERT_GE(w->paints, 1);
    const int settled = w->paints;
    QCoreApplication::processEvents();
    EXPECT_EQ(w->paints, settled);
    rt::Close(w);
    uitest::settle();
}
