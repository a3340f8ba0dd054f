/*
 * A window around the report control dw_1, which shows d_heart. open() binds dw_1 to sqlca. The
 * two buttons other than print and quit switch on print preview and rulers. Three edits feed
 * numbers into report properties when their text is modified: zoom, print-preview zoom and a pen
 * width. Each control is built by insert() and then passed through one of the helpers label, edit
 * or button. These helpers give every control the same font and return the pointer they were
 * given. Each handler is bound by member pointer when its control is inserted.
 */
#include "tools/w_databack.h"

#include "app/declarations.h"
#include "app/globals.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "win32/scoped_handles.h"

using namespace rt;

// The window instance shared with other code; it starts as null.
class w_databack* w_databack = nullptr;

namespace {

// The font shared by every control of the window: face, size -9 and weight 400.
void setFont(DragObject& c)
{
    c.FaceName = "宋体";
    c.TextSize = -9;
    c.Weight = 400;
}

// Static text is centred, disabled and never shows a focus rectangle. The caller's pointer comes
// back so the call can wrap insert().
StaticText* label(StaticText* st, const char* text)
{
    st->Text = text;
    st->Enabled = false;
    st->Alignment = AlignCenter;
    st->FocusRectangle = false;
    st->TextColor = rt::kColorWindowText;
    st->BackColor = rt::kColorButtonFace;
    setFont(*st);
    return st;
}

// Gives an edit a sunken border and turns off horizontal auto-scroll. The tab order is the
// caller's.
template <class T>
T* edit(T* sle, Integer taborder)
{
    sle->TabOrder = taborder;
    sle->Border = true;
    sle->BorderStyle = StyleLowered;
    sle->AutoHScroll = false;
    sle->TextColor = rt::kColorWindowText;
    setFont(*sle);
    return sle;
}

template <class T>
T* button(T* cb, const char* text, Integer taborder)
{
    cb->Text = text;
    cb->TabOrder = taborder;
    setFont(*cb);
    return cb;
}

} // namespace

w_databack::w_databack() : Window("w_databack")
{
    Title = "数据备份";
    X = 837;
    Y = 540;
    Width = 2629;
    Height = 1672;
    TitleBar = true;
    ControlMenu = true;
    MinBox = true;
    BackColor = palette::kButtonFaceWarm;
}

void w_databack::create()
{
    uo_3 = insert<radio_t>(2171, 1228, 329, 100, "uo_3");
    uo_3->TabOrder = 90;
    uo_2 = insert<radio_t>(2171, 1080, 329, 100, "uo_2");
    uo_2->TabOrder = 80;
    uo_1 = insert<radio_t>(2171, 968, 329, 100, "uo_1");
    uo_1->TabOrder = 70;
    // Tab order differs from insertion order: sle_2 20, sle_3 30, cb_1 40, cb_3 50, cb_2 60, sle_1
    // 100, cb_quit 110.
    cb_3 = button(insert<button_t>(2213, 716, 366, 108, *this, "cb_3", &w_databack::cb_3_clicked), "print", 50);
    cb_2 = button(insert<button_t>(2213, 428, 366, 108, *this, "cb_2", &w_databack::cb_2_clicked), "preview", 60);
    cb_1 = button(insert<button_t>(2213, 560, 366, 108, *this, "cb_1", &w_databack::cb_1_clicked), "ruler", 40);
    sle_3 = edit(insert<edit_t>(2341, 308, 247, 88, *this, "sle_3", &w_databack::sle_3_modified), 30);
    st_3 = label(insert<StaticText>(2025, 312, 293, 76, "st_3"), "print zoom");
    st_2 = label(insert<StaticText>(1998, 64, 320, 76, "st_2"), "pen width");
    st_1 = label(insert<StaticText>(2171, 200, 146, 76, "st_1"), "zoom");
    sle_2 = edit(insert<edit_t>(2341, 184, 247, 88, *this, "sle_2", &w_databack::sle_2_modified), 20);
    sle_1 = edit(insert<edit_t>(2341, 56, 247, 92, *this, "sle_1", &w_databack::sle_1_modified), 100);

    dw_1 = insert<ReportControl>(0, 0, 1984, 1584, "dw_1");
    dw_1->DataObject = "d_heart";
    dw_1->TabOrder = 10;
    dw_1->Border = true;
    dw_1->BorderStyle = StyleLowered;
    dw_1->HScrollBar = true;
    dw_1->VScrollBar = true;
    dw_1->LiveScroll = true;

    cb_quit = button(insert<button_t>(2185, 1440, 361, 120, *this, "cb_quit", &w_databack::cb_quit_clicked),
                     "退  出", 110);

    gb_1 = insert<GroupBox>(2057, 876, 494, 536, "gb_1");
    gb_1->Text = "none";
    gb_1->TabOrder = 90;
    gb_1->Border = true;
    gb_1->BorderStyle = StyleLowered;
    gb_1->BackColor = palette::kButtonFaceWarm;
    setFont(*gb_1);
}

Long w_databack::open()
{
    // Needs dw_1, so create() must have run first.
    dw_1->SetTransObject(sqlca);
    return 0;
}

Long w_databack::cb_2_clicked()
{
    dw_1->Object("ReportView")["Print.Preview"] = "Yes";
    return 0;
}

Long w_databack::cb_1_clicked()
{
    dw_1->Object("ReportView")["Print.Preview.Rulers"] = "yes";
    return 0;
}

Long w_databack::cb_3_clicked()
{
    dw_1->Print();
    return 0;
}

Long w_databack::sle_2_modified()
{
    // The edit's text is converted to Integer and then widened to Long as the property value.
    dw_1->Object("ReportView")["Zoom"] = Long(to::Integer(sle_2->Text.get()));
    return 0;
}

Long w_databack::sle_3_modified()
{
    dw_1->Object("ReportView")["Print.Preview.Zoom"] = Long(to::Integer(sle_3->Text.get()));
    return 0;
}

// A fresh row drawn with the column's heart, the outer ring's pen from the
// edit, and an arc drawn once onto the control (the report does not keep it).
Long w_databack::sle_1_modified()
{
    // After Reset the control has no rows, so InsertRow(0) adds the only row. That row is row 1,
    // which SetItem below relies on.
    dw_1->Reset();
    dw_1->InsertRow(0);
    dw_1->Object("c_ext")["Pen.Width"] = to::Long(sle_1->Text.get());
    dw_1->Object("ext_1")["Visible"] = Boolean(false);
    dw_1->Object("p_1")["Color"] = Long(rt::kColorTransparent);
    dw_1->SetItem(1, Integer(1), "Y");

    // The window DC is released when ll_dc leaves scope at the end of the handler.
    const win32::WindowDC ll_dc(dw_1->Handle());
    // The bounding box runs from 10 to 210 units each way. The start radial points to (110, 0),
    // which is the top centre, and the end radial points to (210, 110), which is the right centre.
    // All values are converted to pixels, apart from the 0.
    arc(ll_dc.get(), UnitsToPixels(10, XUnitsToPixels), UnitsToPixels(10, YUnitsToPixels),
        UnitsToPixels(210, XUnitsToPixels), UnitsToPixels(210, YUnitsToPixels), UnitsToPixels(110, XUnitsToPixels), 0,
        UnitsToPixels(210, XUnitsToPixels), UnitsToPixels(110, YUnitsToPixels));
    return 0;
}

Long w_databack::cb_quit_clicked()
{
    // Closes this window through the runtime's Close.
    Close(this);
    return 0;
}
