/*
 * Runs the start window. Open centres it, stores the program folder, the Windows temporary folder
 * and the product name in program-wide strings, cuts the logo outline and starts a one-second
 * timer. The timer's event opens the main window through the open_main_window hook and closes this
 * one. Dragging the picture moves the window, and clicks show the colour under the mouse. The
 * hidden cb_go button rebuilds the outline from the picture's pixels.
 */
#include "app/w_logo.h"

#include <utility>

#include "app/centerdesktop.h"
#include "app/declarations.h"
#include "app/globals.h"
#include "app/logo_outline.h"
#include "app/palette.h"
#include "core/environment.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/dialogs.h"
#include "gdi/gdi.h"
#include "os/registry.h"
#include "win32/scoped_handles.h"
#include "win32/user32.h"

class w_logo* w_logo = nullptr;
// While this hook is null, the timer closes the window without opening another.
void (*w_logo::open_main_window)() = nullptr;

w_logo::w_logo() : rt::Window("w_logo")
{
    X = 823;
    Y = 360;
    Width = 1490;
    Height = 924;
    Border = false;
    TitleBar = false;
    WindowType = rt::Popup;
    BackColor = palette::kButtonFaceWarm;
}

void w_logo::create()
{
    cb_go = insert<cb_go_t>(539, 736, 247, 68, *this);
    cb_go->Text = "go";
    cb_go->FaceName = "Arial";
    cb_go->TextSize = -9;
    cb_go->Weight = 400;
    cb_go->TabOrder = 20;

    st_1 = insert<rt::StaticText>(818, 736, 530, 68, "st_1");
    st_1->FaceName = "Arial";
    st_1->TextSize = -9;
    st_1->Enabled = false;
    st_1->Border = true;
    st_1->FocusRectangle = false;
    st_1->TextColor = rt::kColorWindowText;
    st_1->BackColor = rt::kColorButtonFace;

    st_dir = insert<rt::StaticText>(32, 816, 1426, 68, "st_dir");
    st_dir->FaceName = "宋体";
    st_dir->TextSize = -9;
    st_dir->Enabled = false;
    st_dir->Border = true;
    st_dir->FocusRectangle = false;
    st_dir->TextColor = rt::kColorWindowText;
    st_dir->BackColor = rt::kColorButtonFace;

    lb_dir = insert<rt::ListBox>(32, 736, 485, 68, "lb_dir");
    lb_dir->FaceName = "宋体";
    lb_dir->TextSize = -9;
    lb_dir->VScrollBar = true;
    lb_dir->TabOrder = 10;
    lb_dir->BackColor = palette::kButtonFaceSilver;

    // The picture covers the whole window and is put on top of the controls inserted before it.
    p_1 = insert<p_1_t>(0, 0, 1504, 928, *this);
    p_1->PictureName = "TVZ1_logo.jpg";
    p_1->FocusRectangle = false;
    p_1->SetPosition(rt::ToTop);
}

rt::Long w_logo::open()
{
    // Centred, the developer button hidden, the size in pixels noted.
    centerdesktop(this);
    cb_go->Hide();
    st_1->Text = rt::to::String(rt::UnitsToPixels(Width, rt::XUnitsToPixels)) + "  " +
                 rt::to::String(rt::UnitsToPixels(Height, rt::YUnitsToPixels));

    // The current folder, through its listing, is the program folder.
    lb_dir->DirList("*.*", 0, st_dir);
    // This is set before the environment query, so it is kept even when that query fails.
    gs_path = rt::Trim(st_dir->Text);

    // The Windows folder and product name.
    rt::Environment lenv_obj;
    // A failed query returns here, before the outline and the timer are set.
    if (rt::GetEnvironment(lenv_obj) != 1)
        return 0;
    rt::String ls_key;
    switch (lenv_obj.OSType) {
    case rt::ostypes::Windows:
        ls_key = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion";
        break;
    case rt::ostypes::WindowsNT:
        ls_key = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";
        break;
    // Any other system type warns and returns at the same point.
    default:
        rt::MessageBox("Warning", "Can not read registration!");
        return 0;
    }
    rt::RegistryGet(ls_key, "SystemRoot", gs_systmppath);
    rt::RegistryGet(ls_key, "ProductName", gs_os);
    // For example, "C:\WINDOWS" becomes "C:\WINDOWS\TEMP".
    gs_systmppath = gs_systmppath + "\\TEMP";

    setLogoOutline(*this, {0, 30, 326, 231}, {{30, 20, 80, 75}, {55, 10, 125, 80}, {80, 0, 200, 120}});

    // The main window follows in a second.
    Timer(1);
    return 0;
}

rt::Long w_logo::timer()
{
    // The main window opens before this one closes.
    if (open_main_window)
        open_main_window();
    rt::Close(this);
    return 0;
}

rt::Long w_logo::p_1_t::lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    // Windows moves the window with the mouse as if its caption were held.
    releasecapture();
    // The message goes to the window, not the picture, so the whole window follows the mouse.
    sendmessage(parent.Handle(), rt::win32::WM_NCLBUTTONDOWN, rt::win32::HTCAPTION, 0);
    return 0;
}

rt::Long w_logo::p_1_t::rbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    const rt::win32::WindowDC dc(Handle());
    // The colour is shown as its decimal 0x00BBGGRR number. The device context is released when dc
    // goes out of scope.
    rt::ULong ll_color = getpixel(dc.get(), xpos, ypos);
    rt::MessageBox("", rt::to::String(ll_color));
    return 0;
}

rt::Long w_logo::clicked(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    const rt::win32::WindowDC dc(Handle());
    rt::ULong ll_color = getpixel(dc.get(), xpos, ypos);
    rt::MessageBox("", rt::to::String(ll_color));
    return 0;
}

rt::Long w_logo::cb_go_t::clicked()
{
    // Every run of non-background pixels in a row becomes a one-pixel-high
    // rectangle; their union is the window's new outline.
    const rt::win32::WindowDC picture(parent.p_1->Handle());
    const rt::ULong ll_dc = picture.get();
    rt::Long ll_width = rt::UnitsToPixels(parent.p_1->Width, rt::XUnitsToPixels);
    // The pixel at (0, 0) is taken as the background colour.
    rt::ULong ll_back = getpixel(ll_dc, 0, 0);
    bool lb_first = true, lb_inrun = false;
    rt::Long ll_start = 0;
    rt::win32::ScopedGdiObject ll_outline;
    // Rows 0 to 274 are scanned, whatever the picture's height.
    for (rt::Long y = 0; y <= 274; y++) {
        for (rt::Long x = 0; x <= ll_width; x++) {
            rt::ULong ll_color = getpixel(ll_dc, x, y);
            // Column ll_width lies past the picture and always ends a run, so no run stays open at
            // the end of a row.
            if (ll_color != ll_back && x != ll_width) {
                if (!lb_inrun) {
                    lb_inrun = true;
                    ll_start = x;
                }
            } else if (lb_inrun) {
                lb_inrun = false;
                // Region right and bottom edges are exclusive, so x + 1 takes in the pixel at x
                // that ended the run. For example, pixels 10 to 19 of row 5, with pixel 20
                // background, give (10, 5, 21, 6).
                rt::win32::ScopedGdiObject ll_rgn(createrectrgn(ll_start, y, x + 1, y + 1));
                if (lb_first) {
                    // The first run becomes the outline. Later runs are united into it, and each
                    // is deleted as ll_rgn leaves scope.
                    ll_outline = std::move(ll_rgn);
                    lb_first = false;
                } else {
                    combinergn(ll_outline.get(), ll_outline.get(), ll_rgn.get(), rt::win32::RGN_OR);
                }
            }
        }
    }
    // The window takes the outline over.
    setwindowrgn(parent.Handle(), ll_outline.release(), true);
    return 0;
}
