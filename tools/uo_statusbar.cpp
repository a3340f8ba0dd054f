/*
 * Builds a status strip. Its four sunken text panes and a corner picture are made by create(), and
 * the constructor fills the date pane from today's date. create() has to run before constructor(),
 * because st_date stays null until create() sets it. Every pane comes from pane(), so all four
 * look alike and differ only in place, width and background colour.
 */
#include "tools/uo_statusbar.h"

#include "app/palette.h"
#include "core/datetime.h"

using namespace rt;

namespace {

// Makes one disabled, sunken pane with no focus rectangle, 72 units high at the top of the bar.
StaticText* pane(uo_statusbar& bar, Long x, Long width, const char* name, Long back)
{
    StaticText* st = bar.insert<StaticText>(x, 0, width, 72, name);
    st->Enabled = false;
    st->Border = true;
    st->BorderStyle = StyleLowered;
    st->FocusRectangle = false;
    st->TextColor = rt::kColorWindowText;
    st->BackColor = back;
    st->FaceName = "宋体";
    st->TextSize = -9;
    st->Weight = 400;
    return st;
}

} // namespace

uo_statusbar::uo_statusbar() : UserObject("uo_statusbar")
{
    Width = 3063;
    Height = 72;
    BackColor = palette::kButtonFaceSilver;
    PictureMaskColor = palette::kTransparentWhite;
    TabTextColor = rt::kColorWindowText;
    TabBackColor = palette::kButtonFaceSilver;
}

void uo_statusbar::create()
{
    p_1 = insert<Picture>(2990, 8, 82, 72, "p_1");
    p_1->PictureName = "d:\\corner.bmp";
    p_1->FocusRectangle = false;
    // The panes sit side by side: 0+1088=1088, 1088+361=1449, 1449+361=1810, and 1810+1248=3058 is
    // still inside the bar's width of 3063.
    st_date = pane(*this, 1810, 1248, "st_date", palette::kButtonFaceSilver);
    st_3 = pane(*this, 1449, 361, "st_3", rt::kColorButtonFace);
    st_2 = pane(*this, 1088, 361, "st_2", rt::kColorButtonFace);
    st_dbname = pane(*this, 0, 1088, "st_dbname", rt::kColorButtonFace);
    st_dbname->Text = "dbname";
    // The corner picture lies over the right end of the date pane.
    p_1->SetPosition(ToTop);
}

String uo_statusbar::datetext(const Date& date)
{
    return to::String(date, "yyyy年mm月dd日 hh:mm:ss");
}

Long uo_statusbar::constructor()
{
    // Relies on create() having set st_date.
    st_date->Text = datetext(Today());
    return 0;
}
