/*
 * Builds the properties dialog, its tab and five pages, and moves one cover item's values between
 * the cover and the controls. Each level's create makes its own controls. open takes the item name
 * from the message parameter, keeps it as the title, and fills the controls from the cover's item,
 * or from the designer's snapshot when there is no cover. wf_apply gathers the controls into
 * cover_item::values and writes them back under the title's name, so the title must keep the name
 * open gave it. List positions stand for codes counted from 0, so reordering a drop-down's entries
 * changes the codes written.
 */
#include "properties/w_properties.h"

#include "app/globals.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "properties/cover_item.h"
#include "wizard/wizard.h"

using rt::Long;
using rt::String;

class w_properties* w_properties = nullptr;

namespace {

// A caption: greyed, as every label of the dialog.
rt::StaticText* label(rt::StaticText* st, const String& text)
{
    st->Text = text;
    st->Enabled = false;
    st->BackColor = rt::kColorButtonFace;
    st->TextColor = rt::kColorWindowText;
    return st;
}

// A value label of the "Font" page or a path label of the "Background" page.
rt::StaticText* valueLabel(rt::StaticText* st)
{
    // Text starts empty; open and the pickers fill it, and Apply reads some of these texts back as
    // values.
    st->Enabled = false;
    st->BackColor = rt::kColorButtonFace;
    st->TextColor = rt::kColorWindowText;
    return st;
}

// Every page gets the same button-face colours, so the pages differ only in caption, tab picture
// and tip.
void tabPage(rt::UserObject& page, const String& caption, const String& picture, const String& tip)
{
    page.Text = caption;
    page.PictureName = picture;
    page.PictureMaskColor = palette::kSilver;
    page.TabTipText = tip;
    page.BackColor = rt::kColorButtonFace;
    page.TabBackColor = rt::kColorButtonFace;
    page.TabTextColor = rt::kColorWindowText;
}

// The code of the entry that a list shows: its position counted from 0, or
// -1 when the list shows none of its entries (the engine refuses -1 for a
// border or an alignment, so the item keeps what it has).
Long shownCode(const rt::DropDownListBox& ddlb)
{
    // Matches by the displayed text, so a list whose text equals none of its entries yields -1.
    // Example: a border list showing "Rectangle" matches at position 3 and returns 2, since
    // positions run from 1 to TotalItems.
    const String shown = ddlb.Text;
    for (rt::Integer i = 1; i <= ddlb.TotalItems(); ++i)
        if (ddlb.ItemText(i) == shown)
            return i - 1;
    return -1;
}

} // namespace

w_properties::w_properties() : rt::Window("w_properties")
{
    Title = "Properties";
    WindowType = rt::Response;
    X = 823;
    Y = 360;
    Width = 1883;
    Height = 1584;
    TitleBar = true;
    ControlMenu = true;
    MinBox = false;
    MaxBox = false;
    Resizable = false;
    Border = true;
    BackColor = rt::kColorButtonFace;
}

void w_properties::create()
{
    // The three buttons share one row, and each click runs the named member of this window.
    cb_p_apply = insert<button_t>(1074, 1356, 347, 100, *this, "cb_p_apply", &w_properties::wf_apply);
    caption_button(cb_p_apply, "&Apply", "", 40);
    cb_p_cancel = insert<button_t>(1486, 1356, 347, 100, *this, "cb_p_cancel", &w_properties::wf_cancel);
    caption_button(cb_p_cancel, "&Cancel", "", 30);
    cb_p_ok = insert<button_t>(713, 1356, 347, 100, *this, "cb_p_ok", &w_properties::wf_ok);
    caption_button(cb_p_ok, "&OK", "", 20);
    // The tab fills the area above the button row: it spans y 84 to 1316, and the buttons start at
    // 1356.
    tab_1 = insert<tab_1_t>(27, 84, 1810, 1232);
    tab_1->TabOrder = 10;
}

w_properties::tab_1_t::tab_1_t() : rt::Tab("tab_1")
{
    RaggedRight = true;
    MultiLine = false;
    TabTips = true;
    TabPosition = rt::TabsOnTop;
    BackColor = rt::kColorButtonFace;
    // The dialog opens on the first page, the general one.
    SelectedTab = 1;
}

void w_properties::tab_1_t::create()
{
    // All five pages share one rectangle, and the tab shows one of them at a time.
    tabpage_a = insert<tabpage_a_t>(18, 112, 1774, 1104);
    tabpage_b = insert<tabpage_b_t>(18, 112, 1774, 1104);
    tabpage_c = insert<tabpage_c_t>(18, 112, 1774, 1104);
    tabpage_d = insert<tabpage_d_t>(18, 112, 1774, 1104);
    tabpage_e = insert<tabpage_e_t>(18, 112, 1774, 1104);
}

w_properties::tabpage_a_t::tabpage_a_t() : rt::UserObject("tabpage_a")
{
    tabPage(*this, "Gerneral", "Properties!", "Setting general parameters.");
}

void w_properties::tabpage_a_t::create()
{
    ddlb_align = insert<rt::DropDownListBox>(718, 484, 485, 384, "ddlb_align");
    ddlb_align->Sorted = false;
    ddlb_align->VScrollBar = true;
    ddlb_align->AllowEdit = false;
    // Entry order defines the alignment codes: Left is 0 and Justify is 3, through shownCode and
    // open's +1.
    for (const char* entry : {"Left", "Right", "Center", "Justify"})
        ddlb_align->AddItem(entry);
    ddlb_align->TabOrder = 40;
    st_3 = label(insert<rt::StaticText>(722, 384, 297, 76, "st_3"), "Alignment:");
    st_2 = label(insert<rt::StaticText>(96, 384, 210, 76, "st_2"), "Border:");
    ddlb_border = insert<rt::DropDownListBox>(96, 484, 485, 384, "ddlb_border");
    ddlb_border->Sorted = false;
    ddlb_border->VScrollBar = true;
    ddlb_border->AllowEdit = false;
    // Entry order defines the border codes 0 to 7: None is 0 and XP Style is 7.
    for (const char* entry : {"None", "Shadow", "Rectangle", "Resize", "Line", "3D Lowered", "3D Raised", "XP Style"})
        ddlb_border->AddItem(entry);
    ddlb_border->TabOrder = 30;
    sle_name = insert<rt::SingleLineEdit>(96, 188, 1093, 84, "sle_name");
    sle_name->AutoHScroll = false;
    // The name is shown but cannot be edited; Apply takes it from the window title, not from this
    // field.
    sle_name->Enabled = false;
    sle_name->TabOrder = 20;
    st_1 = label(insert<rt::StaticText>(96, 112, 192, 72, "st_1"), "Name:");
}

w_properties::tabpage_b_t::tabpage_b_t() : rt::UserObject("tabpage_b")
{
    tabPage(*this, "Background", "Custom045!", "Setting background picture or backgroud color.");
}

void w_properties::tabpage_b_t::create()
{
    // The path labels only display the chosen path; Apply reads the pictures' PictureName, not
    // these texts.
    st_pic_back_path = valueLabel(insert<rt::StaticText>(923, 188, 791, 76, "st_pic_back_path"));
    st_pic_back_path->Border = true;
    st_pic_front_path = valueLabel(insert<rt::StaticText>(55, 188, 791, 76, "st_pic_front_path"));
    st_pic_front_path->Border = true;
    p_back = insert<rt::Picture>(923, 284, 791, 648, "p_back");
    p_back->Border = true;
    p_back->FocusRectangle = false;
    p_front = insert<rt::Picture>(55, 284, 791, 648, "p_front");
    p_front->Border = true;
    p_front->FocusRectangle = false;
    // of_backpicture and of_frontpicture each set both the path label and the picture of their
    // side.
    cb_b_back = insert<button_t>(960, 48, 709, 96, *this, "cb_b_back", &tabpage_b_t::of_backpicture);
    caption_button(cb_b_back, "Open back picture.", "Open back picture.", 20);
    cb_b_front = insert<button_t>(101, 48, 709, 96, *this, "cb_b_front", &tabpage_b_t::of_frontpicture);
    caption_button(cb_b_front, "Open front picture", "Open front picture.", 20);
}

w_properties::tabpage_c_t::tabpage_c_t() : rt::UserObject("tabpage_c")
{
    tabPage(*this, "Color", "ArrangeIcons!", "Setting text color and frame color.");
}

void w_properties::tabpage_c_t::create()
{
    // A swatch's BackColor holds the colour that Apply reads, and its text shows that colour's
    // decimal value.
    auto swatch = [this](Long x, Long y, const char* name) {
        rt::StaticText* st = insert<rt::StaticText>(x, y, 777, 120, name);
        st->Enabled = false;
        st->Border = true;
        st->Alignment = rt::AlignCenter;
        st->TextColor = rt::kColorWindowText;
        st->BackColor = rt::kColorButtonFace;
        return st;
    };
    // Rows from the top: left background (y 108), right background (288), left frame (468), right
    // frame (640), with each swatch to the right of its button.
    st_c_rbgc = swatch(773, 288, "st_c_rbgc");
    cb_c_rbackcolor = insert<button_t>(59, 288, 645, 120, *this, "cb_c_rbackcolor", &tabpage_c_t::of_rbackcolor);
    caption_button(cb_c_rbackcolor, "Right Backgroud color", "Setting right backgroud color.", 30);
    // st_c_fc sits beside the right frame button and st_c_tc beside the left one; Apply reads them
    // as the back and front frame.
    st_c_fc = swatch(773, 640, "st_c_fc");
    st_c_tc = swatch(773, 468, "st_c_tc");
    st_c_lbgc = swatch(773, 108, "st_c_lbgc");
    cb_c_rfcolor = insert<button_t>(59, 640, 645, 120, *this, "cb_c_rfcolor", &tabpage_c_t::of_rfcolor);
    caption_button(cb_c_rfcolor, "Right Frame color", "Setting right frame color.", 40);
    cb_c_lfcolor = insert<button_t>(59, 468, 645, 120, *this, "cb_c_lfcolor", &tabpage_c_t::of_lfcolor);
    caption_button(cb_c_lfcolor, "Left Frame color", "Setting left frame color.", 30);
    cb_c_lbackcolor = insert<button_t>(59, 108, 645, 120, *this, "cb_c_lbackcolor", &tabpage_c_t::of_lbackcolor);
    caption_button(cb_c_lbackcolor, "Left Backgroud color", "Setting Left backgroud color.", 20);
}

void w_properties::tabpage_c_t::of_setswatch(rt::StaticText* swatch, Long color)
{
    // Example: color 12345 gives the swatch background 12345 and the text "12345".
    swatch->BackColor = color;
    swatch->Text = rt::to::String(color);
}

w_properties::tabpage_d_t::tabpage_d_t() : rt::UserObject("tabpage_d")
{
    tabPage(*this, "Font", "StaticText!", "Setting font and font's color.");
}

void w_properties::tabpage_d_t::create()
{
    // Captions are right-aligned so they end next to their value labels: captions end at x 334 and
    // 1180, and the values start at 347 and 1193.
    auto caption = [this](Long x, Long y, Long w, const char* name, const char* text) {
        rt::StaticText* st = label(insert<rt::StaticText>(x, y, w, 76, name), text);
        st->Alignment = rt::AlignRight;
        return st;
    };
    st_und = caption(901, 916, 279, "st_und", "Underline:");
    st_ita = caption(901, 828, 279, "st_ita", "Italic:");
    st_tc = caption(23, 1004, 311, "st_tc", "Textcolor:");
    st_ts = caption(23, 916, 311, "st_ts", "Textsize:");
    st_fn = caption(23, 828, 311, "st_fn", "Facename:");
    // Value labels start empty; open fills them from the item and of_font from the font dialog,
    // and Apply passes their text on as the font values.
    st_underline = valueLabel(insert<rt::StaticText>(1193, 916, 526, 76, "st_underline"));
    st_italic = valueLabel(insert<rt::StaticText>(1193, 828, 526, 76, "st_italic"));
    st_rgbcolor = valueLabel(insert<rt::StaticText>(347, 1004, 526, 76, "st_rgbcolor"));
    st_height = valueLabel(insert<rt::StaticText>(347, 916, 526, 76, "st_height"));
    st_facename = valueLabel(insert<rt::StaticText>(347, 828, 526, 76, "st_facename"));
    cb_d_scolor = insert<button_t>(517, 36, 407, 100, *this, "cb_d_scolor", &tabpage_d_t::of_textcolor);
    caption_button(cb_d_scolor, "Select &Color", "Setting font's color by yourself.", 50);
    // The placeholder stays only when open finds no cover.
    mle_font = insert<rt::MultiLineEdit>(37, 164, 1682, 632, "mle_font");
    mle_font->Text = "Write here!";
    mle_font->HScrollBar = true;
    mle_font->VScrollBar = true;
    mle_font->TabOrder = 40;
    cb_d_font = insert<button_t>(37, 36, 407, 100, *this, "cb_d_font", &tabpage_d_t::of_font);
    caption_button(cb_d_font, "&Font", "Setting font and font's color.", 30);
}

w_properties::tabpage_e_t::tabpage_e_t() : rt::UserObject("tabpage_e")
{
    tabPage(*this, "Position", "Custom043!", "Setting position such as X,Y,Width,Height...");
}

void w_properties::tabpage_e_t::create()
{
    // All four edits share one size; open fills them with numbers as text, and Apply passes the
    // text on unchanged.
    auto edit = [this](Long x, Long y, const char* name, rt::Integer tabOrder) {
        rt::SingleLineEdit* sle = insert<rt::SingleLineEdit>(x, y, 283, 92, name);
        sle->AutoHScroll = false;
        sle->TabOrder = tabOrder;
        return sle;
    };
    sle_height = edit(805, 400, "sle_height", 50);
    sle_width = edit(219, 400, "sle_width", 40);
    sle_y = edit(805, 156, "sle_y", 40);
    sle_x = edit(219, 156, "sle_x", 30);
    // The checked states go to Apply as the movable and resizable flags.
    cbx_p_move = insert<rt::CheckBox>(805, 844, 434, 76, "cbx_p_move");
    cbx_p_move->Text = "Moveable";
    cbx_p_resize = insert<rt::CheckBox>(219, 844, 434, 76, "cbx_p_resize");
    cbx_p_resize->Text = "Resizeable";
    st_7 = label(insert<rt::StaticText>(805, 324, 174, 76, "st_7"), "Height");
    st_6 = label(insert<rt::StaticText>(219, 324, 165, 76, "st_6"), "Width");
    st_5 = label(insert<rt::StaticText>(805, 84, 59, 76, "st_5"), "Y");
    st_4 = label(insert<rt::StaticText>(219, 84, 59, 76, "st_4"), "X");
}

rt::ReportControl* w_properties::wf_cover()
{
    // The designer's report control, the cover, as the wizard hands it out.
    wizard* steps = wizard::current();
    // Without a valid wizard there is no cover, so open shows the designer's snapshot and Apply
    // writes nothing.
    return rt::IsValid(steps) ? steps->cover() : nullptr;
}

rt::Long w_properties::open()
{
    // The caller passes the item's name as the message's string parameter, and the title keeps it
    // for Apply.
    String ls_dwname = rt::message.StringParm;
    Title = ls_dwname;
    tabpage_a_t& a = *tab_1->tabpage_a;
    tabpage_b_t& b = *tab_1->tabpage_b;
    tabpage_c_t& c = *tab_1->tabpage_c;
    tabpage_d_t& d = *tab_1->tabpage_d;
    tabpage_e_t& e = *tab_1->tabpage_e;
    a.sle_name->Text = ls_dwname;

    // The item as the cover has it now: a snapshot taken when the item was
    // clicked may be older than an Apply or another change made since, and
    // OK writes back everything the dialog shows. Only without a cover does
    // the designer's snapshot stand in. The frame swatches show the borders
    // of the two colour rectangles, which is what Apply writes them to.
    ob_dw_properties item = sstr_properties;
    rt::ReportControl* dw = wf_cover();
    if (dw)
        cover_item::read(*dw, ls_dwname, item, cover_item::frames::rectangles, cover_item::pictures::described);

    // Codes count from 0 and list positions from 1: border 2 selects position 3, "Rectangle",
    // which shownCode turns back into 2.
    a.ddlb_border->SelectItem(rt::Integer(item.liborder + 1));
    a.ddlb_align->SelectItem(rt::Integer(item.lialignment + 1));
    b.st_pic_front_path->Text = item.lspicfront;
    b.st_pic_back_path->Text = item.lspicback;
    b.p_front->PictureName = item.lspicfront;
    b.p_back->PictureName = item.lspicback;
    tabpage_c_t::of_setswatch(c.st_c_lbgc, item.lllbackcolor);
    tabpage_c_t::of_setswatch(c.st_c_rbgc, item.llrbackcolor);
    // The left frame swatch takes lltxtcolor and the right one takes llframecolor; Apply writes
    // them as the front and back frame.
    tabpage_c_t::of_setswatch(c.st_c_tc, item.lltxtcolor);
    tabpage_c_t::of_setswatch(c.st_c_fc, item.llframecolor);
    d.mle_font->FaceName = item.lsfontfacename;
    // A negative size counts points and a positive one a cell height, which is how of_font
    // converts it for the font dialog.
    d.mle_font->TextSize = rt::Integer(item.llfontheight);
    d.mle_font->TextColor = item.llfontrgbcolor;
    d.mle_font->Italic = item.lbfontitalic;
    d.mle_font->Underline = item.lbfontunderline;
    d.st_facename->Text = item.lsfontfacename;
    // The labels repeat the sample's values as text, and Apply later passes that text on
    // unchanged.
    d.st_italic->Text = rt::to::String(item.lbfontitalic);
    d.st_height->Text = rt::to::String(item.llfontheight);
    d.st_underline->Text = rt::to::String(item.lbfontunderline);
    d.st_rgbcolor->Text = rt::to::String(item.llfontrgbcolor);
    // Position values enter the edits as text; for example, llx 100 shows as "100".
    e.sle_x->Text = rt::to::String(item.llx);
    e.sle_y->Text = rt::to::String(item.lly);
    e.sle_width->Text = rt::to::String(item.llwidth);
    e.sle_height->Text = rt::to::String(item.llheight);
    e.cbx_p_resize->Checked = item.lbresizable;
    e.cbx_p_move->Checked = item.lbmoveable;
    // The item's text, with its line breaks, in place of "Write here!".
    if (dw)
        d.mle_font->Text = dw->GetItemString(1, ls_dwname);
    return 0;
}

void w_properties::wf_apply()
{
    rt::ReportControl* dw = wf_cover();
    // Nothing is written without a cover, but OK still closes the dialog.
    if (!dw)
        return;
    // This is the item's name that open copied into the title from the message parameter.
    const String ls_dwoname = Title;
    tabpage_a_t& a = *tab_1->tabpage_a;
    tabpage_b_t& b = *tab_1->tabpage_b;
    tabpage_c_t& c = *tab_1->tabpage_c;
    tabpage_d_t& d = *tab_1->tabpage_d;
    tabpage_e_t& e = *tab_1->tabpage_e;
    cover_item::values v;
    // The code is -1 when a list shows none of its entries.
    v.border = shownCode(*a.ddlb_border);
    v.alignment = shownCode(*a.ddlb_align);
    v.front_picture = b.p_front->PictureName;
    v.back_picture = b.p_back->PictureName;
    // Colours come from the swatches' BackColor, not their text, so each is written exactly as
    // of_setswatch stored it.
    v.front_background = c.st_c_lbgc->BackColor;
    v.back_background = c.st_c_rbgc->BackColor;
    v.front_frame = c.st_c_tc->BackColor;
    v.back_frame = c.st_c_fc->BackColor;
    // Font values are passed as the labels' text, with the height in points after of_font.
    v.font_face = d.st_facename->Text;
    v.font_height = d.st_height->Text;
    v.font_underline = d.st_underline->Text;
    v.font_italic = d.st_italic->Text;
    v.text_color = d.st_rgbcolor->Text;
    v.text = d.mle_font->Text;
    v.x = e.sle_x->Text;
    v.y = e.sle_y->Text;
    v.width = e.sle_width->Text;
    v.height = e.sle_height->Text;
    v.resizable = e.cbx_p_resize->Checked;
    v.movable = e.cbx_p_move->Checked;
    // All values go out in one write under the item's name.
    cover_item::write(*dw, ls_dwoname, v);
}

void w_properties::wf_ok()
{
    // Apply runs before closing so the controls, the only copy of the edits, are written first.
    wf_apply();
    rt::Close(this);
}

void w_properties::wf_cancel()
{
    // Closing without Apply discards every edit, since the controls held the only copy.
    rt::Close(this);
}
