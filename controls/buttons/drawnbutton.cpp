#include "controls/buttons/drawnbutton.h"

#include <algorithm>

#include "app/declarations.h"
#include "core/colors.h"
#include "core/environment.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/dialogs.h"
#include "report/report.h"

namespace drawnbutton {

namespace {
using api = drawnbutton_externals;

constexpr rt::ULong kImageBitmap = 0, kImageIcon = 1;
constexpr rt::ULong kLoadFromFile = 16, kDefaultSize = 64;
// Image lists of 32-bit colour with a mask, growing by 4.
constexpr rt::Long kListFlags = 0x21, kListInitial = 4, kListGrow = 4;
constexpr rt::Long kDrawTransparent = 1;

// A bitmap made into an icon through an image list, its top-left colour
// transparent; the bitmap is deleted.
rt::Long iconFromBitmap(rt::Long bitmap, rt::Integer side)
{
    rt::Long list = api::imagelist_create(side, side, kListFlags, kListInitial, kListGrow);
    rt::Long mask = maskColor(bitmap);
    rt::Long index = api::imagelist_addmasked(list, bitmap, mask);
    rt::Long icon = api::imagelist_geticon(list, index, kDrawTransparent);
    api::imagelist_destroy(list);
    ::deleteobject(rt::ULong(bitmap));
    return icon;
}
} // namespace

rt::Integer iconSide(rt::Visual& control, rt::Integer picsize)
{
    rt::Long cbwidth = rt::UnitsToPixels(control.Width, rt::XUnitsToPixels);
    rt::Long cbheight = rt::UnitsToPixels(control.Height, rt::YUnitsToPixels);
    if (picsize > 0) {
        // The 2 units are added after the conversion, so that rounding never
        // leaves the grown control a pixel short.
        if (cbwidth < picsize)
            control.Width = rt::PixelsToUnits(picsize, rt::XPixelsToUnits) + 2;
        if (cbheight < picsize)
            control.Height = rt::PixelsToUnits(picsize, rt::YPixelsToUnits) + 2;
        return picsize;
    }
    rt::Integer refer = rt::to::Integer(std::min(cbwidth, cbheight) * 0.9);
    return rt::Integer(rt::to::Integer(refer / 8.0) * 8);
}

void splitFace(rt::Integer align, const tagrect& cb, tagrect& pic, tagrect& text, rt::Integer side)
{
    pic = cb;
    text = cb;
    switch (align) {
    case 0:
        pic.right = cb.left + side;
        text.left = cb.left + side + 1;
        break;
    case 1:
        pic.bottom = cb.top + side;
        text.top = cb.top + side + 1;
        break;
    case 2:
        pic.left = cb.right - side;
        text.right = cb.right - side - 1;
        break;
    case 3:
        pic.top = cb.bottom - side;
        text.bottom = cb.bottom - side - 1;
        break;
    default:
        break;
    }
}

void iconOrigin(rt::Integer align, const tagrect& pic, rt::Integer side, rt::Integer& x, rt::Integer& y)
{
    switch (align) {
    case 0:
        y = rt::Integer((pic.bottom - pic.top - side) / 2);
        x = y;
        break;
    case 1:
    case 3:
        // The strip is exactly one icon deep: a margin taken from the width
        // would push the icon over the caption or out of the button.
        x = rt::Integer(pic.left + (pic.right - pic.left - side) / 2);
        y = rt::Integer(pic.top);
        break;
    case 2:
        y = rt::Integer((pic.bottom - pic.top - side) / 2);
        x = rt::Integer(pic.left - y);
        break;
    default:
        x = 0;
        y = 0;
        break;
    }
}

void drawBorder(rt::ULong hdc, tagrect& rect, bool pushdown, bool captured, rt::Integer align, bool border,
                rt::Long bordercolor)
{
    constexpr rt::ULong kSunkenOuter = 2, kRaisedInner = 4, kAllSides = 15;
    if (pushdown) {
        if (align != 4)
            api::drawedge(hdc, rect, kSunkenOuter, kAllSides);
    } else if (captured) {
        if (align != 4)
            api::drawedge(hdc, rect, kRaisedInner, kAllSides);
    } else if (border) {
        rt::ULong hnewbrush = api::createsolidbrush(gdiColor(bordercolor));
        api::framerect(hdc, rect, hnewbrush);
        ::deleteobject(hnewbrush);
    }
}

rt::Long iconHandle(const rt::String& name, rt::Integer size)
{
    rt::String lower = rt::Lower(name);
    if (rt::Pos(lower, ".ico") > 0)
        return rt::Long(api::loadimage(0, name, kImageIcon, rt::ULong(size), rt::ULong(size), kLoadFromFile));
    if (rt::Pos(lower, ".bmp") > 0) {
        rt::Long bitmap = rt::Long(
            api::loadimage(0, name, kImageBitmap, rt::ULong(size), rt::ULong(size), kLoadFromFile | kDefaultSize));
        return iconFromBitmap(bitmap, size);
    }
    if (rt::Pos(name, "!") > 0) {
        rt::Environment env;
        if (rt::GetEnvironment(env) != 1) {
            rt::MessageBox("TIP", "Failed to read a value of the runtime environment.", rt::Icon::StopSign,
                           rt::Button::OK);
            return -1;
        }
        rt::String module_name = "RTVM" + rt::to::String(env.MajorRevision) + "0.DLL";
        rt::Long module = api::loadlibrary(module_name);
        rt::Integer type = 0;
        rt::Long id = stockPicture(name, type);
        rt::Long icon = 0;
        if (id > 0 && type == rt::Integer(kImageBitmap)) {
            // Stock bitmaps are 16 pixels square whatever side is asked for.
            rt::Long bitmap = rt::Long(api::loadbitmap(rt::ULong(module), id));
            icon = iconFromBitmap(bitmap, 16);
        } else if (id > 0 && type == rt::Integer(kImageIcon)) {
            icon = rt::Long(api::loadimage(rt::ULong(module), id, kImageIcon, 0, 0, kDefaultSize));
        }
        api::freelibrary(module);
        return icon;
    }
    return 0;
}

rt::Long maskColor(rt::Long bitmap)
{
    rt::ULong display = api::createdc("DISPLAY", 0, 0, 0);
    if (display == 0)
        return -1;
    rt::ULong memory = api::createcompatibledc(display);
    if (memory == 0) {
        api::deletedc(display);
        return -1;
    }
    rt::ULong previous = api::selectobject(memory, rt::ULong(bitmap));
    rt::Long colour = rt::Long(::getpixel(memory, 0, 0));
    api::selectobject(memory, previous);
    api::deletedc(memory);
    api::deletedc(display);
    return colour;
}

rt::Long stockPicture(const rt::String& name, rt::Integer& imagetype)
{
    if (name.empty())
        return -1;
    rt::Environment env;
    rt::GetEnvironment(env);
    if (env.MajorRevision < 7)
        return stockPictureFromTable(name, imagetype);
    rt::Long id = api::rt_resgetbitmapid(name);
    if (id <= 0) {
        id = api::rt_resgeticonid(name);
        imagetype = rt::Integer(kImageIcon);
    } else {
        imagetype = rt::Integer(kImageBitmap);
    }
    return id;
}

rt::Long stockPictureFromTable(const rt::String& name, rt::Integer& imagetype)
{
    if (name.empty())
        return -1;
    rt::ReportStore store;
    store.setDataObject("d_bitmapstock");
    rt::Long row = store.Find("stockbitmap ='" + name + "'", 1, store.RowCount());
    if (row < 1)
        return -1;
    imagetype = rt::Integer(kImageBitmap);
    // A row without a number gives 0: no picture.
    return rt::to::Long(store.GetItemString(row, "bitmapid"));
}

rt::ULong gdiColor(rt::Long value)
{
    return rt::plainColor(value);
}

void postCall(rt::Object* button, std::function<void()> call)
{
    rt::PostedQueue::post([button, call] {
        if (rt::IsValid(button))
            call();
    });
}

} // namespace drawnbutton
