#include "steps/designer/tabpage_4.h"

#include <cstring>

#include "app/globals.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "core/text.h"
#include "db/transaction.h"
#include "dialogs/dialogs.h"
#include "properties/cover_item.h"
#include "properties/w_properties.h"
#include "report/render.h"
#include "services/file_dialog_callers.h"
#include "services/nvo_commdlg.h"
#include "wizard/wizard.h"

namespace {

constexpr rt::Integer kMinZoom = 50;
constexpr rt::Integer kMaxZoom = 500;

rt::String percent(rt::Integer value) { return rt::to::String(rt::Long(value)) + "%"; }

// The two zooms of the cover: the design zoom goes in through a modify
// expression, the print-preview zoom as a property of the report.
enum class zoom_kind { design, preview };

void set_zoom(rt::ReportControl& dw, zoom_kind kind, rt::Integer value)
{
    if (kind == zoom_kind::design)
        dw.Modify("ReportView.Zoom=" + rt::to::String(rt::Long(value)));
    else
        dw.Object("ReportView")["Print.Preview.Zoom"] = rt::Long(value);
}

// One arrow click on a zoom bar: one point smaller or larger, held within
// 50 to 500. The cover takes the new zoom, then the label shows it; the
// thumb moves only when the zoom was not held at its end.
void zoom_step(rt::ScrollBar& bar, rt::StaticText& label, rt::ReportControl& dw, zoom_kind kind, bool larger)
{
    const rt::Integer position = bar.Position;
    const bool stepped = larger ? position < kMaxZoom : position > kMinZoom;
    rt::Integer v = larger ? kMaxZoom : kMinZoom;
    if (stepped)
        v = rt::Integer(position + (larger ? 1 : -1));
    set_zoom(dw, kind, v);
    label.Text = percent(v);
    if (stepped)
        bar.Position = v;
}

} // namespace

const tabpage_4::cover_side tabpage_4::front{"t_left", "pic_face"};
const tabpage_4::cover_side tabpage_4::back{"t_right", "pic_back"};

tabpage_4::tabpage_4() : rt::UserObject("tabpage_4") {}

void tabpage_4::create()
{
    st_prezoom = insert<st_zoom_t>(41, 1620, 160, 52, "st_prezoom");
    hsb_prezoom = insert<hsb_prezoom_t>(215, 1628, 1513, 44, *this);
    cb_4_nextstep = insert<button_t>(1934, 1596, 370, 84, *this, "cb_4_nextstep", &tabpage_4::of_nextstep);
    caption_button(cb_4_nextstep, "&NextStep", "Turn into the next tabpage: Print CD cover.", 40);
    cb_4_reset = insert<button_t>(1934, 1516, 370, 84, *this, "cb_4_reset", &tabpage_4::of_reset);
    caption_button(cb_4_reset, "&Reset", "Reset the left workspace.", 50);
    cb_4_rotate = insert<button_t>(1934, 1436, 370, 84, *this, "cb_4_rotate", &tabpage_4::of_rotate);
    caption_button(cb_4_rotate, "&Char Vertical", "Arrange the characters vertically.", 150);
    cb_4_save = insert<button_t>(1934, 1240, 370, 84, *this, "cb_4_save", &tabpage_4::of_save);
    caption_button(cb_4_save, "&Save", "Save the current project.", 130);
    cb_4_open = insert<button_t>(1934, 1160, 370, 84, *this, "cb_4_open", &tabpage_4::of_open);
    caption_button(cb_4_open, "&Open...", "Open *.rvr file.", 130);
    cb_4_saveas = insert<button_t>(1934, 1320, 370, 84, *this, "cb_4_saveas", &tabpage_4::of_saveas);
    caption_button(cb_4_saveas, "Sav&e As...", "Save the current project as a separate *.rvr file.", 120);
    cb_ruler = insert<button_t>(1934, 1044, 370, 84, *this, "cb_ruler", &tabpage_4::of_ruler);
    caption_button(cb_ruler, "Ru&ler", "Show the size at the workspace on the left.", 130);
    cb_preview = insert<button_t>(1934, 964, 370, 84, *this, "cb_preview", &tabpage_4::of_preview);
    caption_button(cb_preview, "Pre&view", "Preview the cover.", 120);
    cb_4_bcolor = insert<button_t>(1957, 676, 329, 84, *this, "cb_4_bcolor", &tabpage_4::of_backcolor);
    caption_button(cb_4_bcolor, "Back Color", "Choose the color of the back cover.", 30);
    cb_4_ccolor = insert<button_t>(1957, 596, 329, 84, *this, "cb_4_ccolor", &tabpage_4::of_frontcolor);
    caption_button(cb_4_ccolor, "Cover Color", "Choose the color of the front cover.", 60);
    cb_4_bckcvr = insert<button_t>(1957, 516, 329, 84, *this, "cb_4_bckcvr", &tabpage_4::of_backpicture);
    caption_button(cb_4_bckcvr, "Back Cover", "Choose the back cover picture.", 80);
    cb_4_cvr = insert<button_t>(1957, 436, 329, 84, *this, "cb_4_cvr", &tabpage_4::of_frontpicture);
    caption_button(cb_4_cvr, "Cover", "Choose the front cover picture.", 40);
    cb_4_prop = insert<button_t>(1934, 812, 370, 84, *this, "cb_4_prop", &tabpage_4::of_properties);
    caption_button(cb_4_prop, "&Properties", "Show the object's attribute, and modify attribute.", 130);
    // Saving needs a layout file, the backgrounds the colour/picture
    // switch, the properties a clicked item.
    for (button_t* b : {cb_4_save, cb_4_bcolor, cb_4_ccolor, cb_4_bckcvr, cb_4_cvr, cb_4_prop})
        b->Enabled = false;
    st_zoom = insert<st_zoom_t>(1742, 1620, 155, 52, "st_zoom");
    vsb_zoom = insert<vsb_zoom_t>(1842, 196, 50, 1416, *this);
    dw_1 = insert<dw_1_t>(41, 196, 1783, 1416, *this);

    // The panel of the background commands and the frame of the work area.
    rr_6 = insert<rt::RoundRectangle>(1934, 168, 370, 624, "rr_6");
    rr_6->CornerWidth = 119;
    rr_6->CornerHeight = 100;
    rr_6->LineColor = palette::kSilver;
    rr_6->LineThickness = 4;
    rr_6->FillColor = palette::kPanelGreen;
    rr_16 = insert<rt::RoundRectangle>(14, 172, 1906, 1520, "rr_16");
    rr_16->CornerWidth = 50;
    rr_16->CornerHeight = 60;
    rr_16->LineColor = palette::kSilver;
    rr_16->LineThickness = 4;
    rr_16->FillColor = palette::kPanelGreen;
}

rt::Long tabpage_4::constructor()
{
    rr_16->FillColor = palette::kFrameGreen;
    dw_1->Modify("t_left.visible = False");
    dw_1->Modify("t_right.visible = False");
    return 0;
}

void tabpage_4::uf_snapshot()
{
    // The picture mode is the page's own: the picture buttons are enabled in it.
    sstr_properties.lblboxpic = cb_4_cvr->Enabled;
    sstr_properties.lbrboxpic = cb_4_bckcvr->Enabled;
    cover_item::read(*dw_1, wizard::ss_colobject, sstr_properties, cover_item::frames::item,
                     cover_item::pictures::property);
}

rt::String tabpage_4::uf_layoutname()
{
    // The first line of the title, without the characters that a file name
    // cannot hold (a separator would also move the file to another folder).
    rt::String title = rt::Trim(dw_1->GetItemString(1, "title_left"));
    rt::String name;
    for (char c : title) {
        if (c == '\r' || c == '\n')
            break;
        bool forbidden = static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr;
        name += forbidden ? '_' : c;
    }
    // A short name, cut between whole characters.
    constexpr std::size_t kMaxName = 64;
    if (name.size() > kMaxName) {
        std::size_t cut = kMaxName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    name = rt::Trim(name);
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    if (name.empty())
        name = "cover";
    return name + ".rvr";
}

void tabpage_4::uf_saveas(nvo_commdlg& inv)
{
    if (!inv.savedialog())
        return;
    const rt::String ls_path = inv.chosen_path(inv.filename, ".rvr");
    rt::Integer rc = dw_1->SaveAs(ls_path, rt::SaveAsType::ReportFile, false);
    if (rc != -1)
        wizard::current()->set_layout_file(ls_path);
    else
        rt::MessageBox(rt::to::String(rt::Long(rc)), "Save file failed!");
}

// --- zoom labels and bars ------------------------------------------------------

tabpage_4::st_zoom_t::st_zoom_t(std::string name) : rt::StaticText(std::move(name))
{
    FaceName = "Arial";
    TextSize = -9;
    Weight = 700;
    Alignment = rt::AlignCenter;
    FocusRectangle = false;
    Enabled = false;
    BackColor = palette::kPanelGreen;
    Text = "100%";
}

rt::Long tabpage_4::st_zoom_t::constructor()
{
    BackColor = palette::kFrameGreen;
    return 0;
}

tabpage_4::hsb_prezoom_t::hsb_prezoom_t(tabpage_4& page) : rt::HScrollBar("hsb_prezoom"), parent(page)
{
    MinPosition = kMinZoom;
    MaxPosition = kMaxZoom;
    Position = 100;
    StdHeight = false;
}

rt::Long tabpage_4::hsb_prezoom_t::moved(rt::Integer scrollpos)
{
    // The bar stays where the handler puts it: it takes the thumb's place
    // first, so that the label and the zoom show the same value.
    Position = scrollpos;
    parent.st_prezoom->Text = percent(Position);
    set_zoom(*parent.dw_1, zoom_kind::preview, scrollpos);
    return 0;
}

rt::Long tabpage_4::hsb_prezoom_t::lineleft()
{
    zoom_step(*this, *parent.st_prezoom, *parent.dw_1, zoom_kind::preview, false);
    return 0;
}

rt::Long tabpage_4::hsb_prezoom_t::lineright()
{
    zoom_step(*this, *parent.st_prezoom, *parent.dw_1, zoom_kind::preview, true);
    return 0;
}

tabpage_4::vsb_zoom_t::vsb_zoom_t(tabpage_4& page) : rt::VScrollBar("vsb_zoom"), parent(page)
{
    MinPosition = kMinZoom;
    MaxPosition = kMaxZoom;
    Position = 100;
    StdWidth = false;
}

rt::Long tabpage_4::vsb_zoom_t::moved(rt::Integer scrollpos)
{
    Position = scrollpos;
    parent.st_zoom->Text = percent(Position);
    set_zoom(*parent.dw_1, zoom_kind::design, scrollpos);
    return 0;
}

rt::Long tabpage_4::vsb_zoom_t::lineup()
{
    zoom_step(*this, *parent.st_zoom, *parent.dw_1, zoom_kind::design, false);
    return 0;
}

rt::Long tabpage_4::vsb_zoom_t::linedown()
{
    zoom_step(*this, *parent.st_zoom, *parent.dw_1, zoom_kind::design, true);
    return 0;
}

// --- buttons ---------------------------------------------------------------------

void tabpage_4::of_nextstep()
{
    wizard::current()->go_to(wizard::step::print_cover);
}

void tabpage_4::of_reset()
{
    // Drop the cover with all its changes, then the empty layout of the
    // chosen disc type; its constructor hides the colour rectangles again.
    wizard* steps = wizard::current();
    dw_1->DataObject = "";
    if (steps->ii_style == 1 && steps->ii_dvdcd == 0)
        dw_1->DataObject = "d_12cm";
    else if (steps->ii_style == 1)
        dw_1->DataObject = "d_12cm_dvd";
    else
        dw_1->DataObject = "d_8cm";
    dw_1->SetTransObject(sqlca);
    dw_1->Reset();
    dw_1->InsertRow(0);
    dw_1->PostEvent("constructor");
    steps->set_layout_file("");
}

void tabpage_4::of_rotate()
{
    // The last item clicked, written top to bottom in the vertical SimSun
    // face, on a fixed square; before any click the name is empty and the
    // expressions name no object.
    const rt::String n = wizard::ss_colobject;
    dw_1->Modify(n + ".Escapement = 2700");
    dw_1->Modify(n + ".Font.Escapement = 2700");
    dw_1->Modify(n + ".Font.Face = " + rt::report::quoteValue("@宋体"));
    dw_1->Modify(n + ".x = 500");
    dw_1->Modify(n + ".y = 500");
    dw_1->Modify(n + ".width = 500");
    dw_1->Modify(n + ".height = 500");
}

void tabpage_4::of_save()
{
    wizard* steps = wizard::current();
    if (rt::Trim(steps->layout_file()) != "") {
        // The current layout file, exactly as the title band holds it.
        rt::Integer rc = dw_1->SaveAs(steps->layout_file(), rt::SaveAsType::ReportFile, false);
        if (rc == -1)
            rt::MessageBox(rt::to::String(rt::Long(rc)), "Save file failed!");
        return;
    }
    nvo_commdlg inv;
    set_up_file_dialog(inv, file_dialog_callers::layout_save, Handle(), gs_path, uf_layoutname());
    uf_saveas(inv);
}

void tabpage_4::of_open()
{
    nvo_commdlg inv;
    set_up_file_dialog(inv, file_dialog_callers::layout_open, Handle(), gs_path);
    if (!inv.opendialog())
        return;
    const rt::String ls_path = inv.chosen_path(inv.files[1]);
    // The file is tried on the side first: a file that the report engine
    // cannot load leaves the cover and its current layout file alone.
    rt::ReportStore trial;
    trial.setDataObject(ls_path);
    if (trial.view().loadStatus() != rt::LoadStatus::Loaded) {
        rt::String reason = trial.view().loadStatus() == rt::LoadStatus::NotFound
                                ? "The file cannot be read."
                                : "The file is not a cover layout or is damaged.";
        rt::MessageBox("Error", "Cannot open the layout file\r\n" + ls_path + "\r\n" + reason,
                       rt::Icon::StopSign);
        return;
    }
    dw_1->DataObject = ls_path;
    wizard::current()->set_layout_file(ls_path);
    cb_4_save->Enabled = true;
}

void tabpage_4::of_saveas()
{
    nvo_commdlg inv;
    set_up_file_dialog(inv, file_dialog_callers::layout_save_as, Handle(), gs_path, uf_layoutname());
    uf_saveas(inv);
}

void tabpage_4::of_ruler()
{
    if (wizard::ss_rule == "T") {
        dw_1->Object("ReportView")["Print.Preview.Rulers"] = "yes";
        wizard::ss_rule = "F";
    } else {
        dw_1->Object("ReportView")["Print.Preview.Rulers"] = "no";
        wizard::ss_rule = "T";
    }
}

void tabpage_4::of_preview()
{
    if (wizard::ls_rtn == "T") {
        dw_1->Object("ReportView")["Print.Preview"] = "Yes";
        wizard::ls_rtn = "F";
    } else {
        dw_1->Object("ReportView")["Print.Preview"] = "No";
        wizard::ls_rtn = "T";
    }
}

void tabpage_4::of_backcolor() { uf_color(back); }
void tabpage_4::of_frontcolor() { uf_color(front); }
void tabpage_4::of_backpicture() { uf_picture(back); }
void tabpage_4::of_frontpicture() { uf_picture(front); }

void tabpage_4::uf_color(const cover_side& side)
{
    nvo_commdlg inv;
    rt::Long ll_color = 0;
    // A cancelled colour dialog leaves the side as it is, picture included.
    if (!inv.of_choosecolor(ll_color))
        return;
    const rt::String r = side.rectangle;
    const rt::String p = side.picture;
    dw_1->Object(r)["background.color"] = ll_color;
    // The colour rectangle takes the picture's place.
    dw_1->Modify(p + ".Filename=''");
    dw_1->Object(p)["visible"] = false;
    dw_1->Object(r)["visible"] = true;
    for (const char* attribute : {"x", "y", "width", "height"})
        dw_1->Object(r)[attribute] = dw_1->Object(p)[attribute].get();
    dw_1->Object(r)["border"] = rt::Long(2);
}

void tabpage_4::uf_picture(const cover_side& side)
{
    nvo_commdlg inv;
    set_up_file_dialog(inv, file_dialog_callers::cover_picture, Handle(), gs_path);
    if (!inv.opendialog())
        return;
    const rt::String ls_file = inv.chosen_path(inv.files[1]);
    // A file that would show only an empty frame is reported, and the
    // cover keeps the background it has.
    if (!rt::report::pictureReadable(ls_file)) {
        rt::String reason;
        if (const auto size = rt::report::pictureTooLarge(ls_file)) {
            const std::string side = std::to_string(rt::report::kMaxPictureSide);
            reason = "\r\nThe picture is " + std::to_string(size->first) + " × " + std::to_string(size->second)
                     + " pixels, too large for a cover (at most " + side + " × " + side
                     + " pixels, or as many in another shape).";
        }
        rt::MessageBox("Warning", "The picture cannot be shown:\r\n" + ls_file + reason, rt::Icon::Exclamation);
        return;
    }
    const rt::String r = side.rectangle;
    const rt::String p = side.picture;
    dw_1->Modify(r + ".visible = False");
    dw_1->Object(p)["visible"] = true;
    dw_1->Modify(p + ".Filename=" + rt::report::quoteValue(ls_file));
}

void tabpage_4::of_properties()
{
    rt::String ls_dwname = wizard::ss_colobject;
    // The dialog starts from what the cover shows now, also after Char
    // Vertical or an earlier Apply changed the item since its click.
    uf_snapshot();
    rt::OpenWithParm(w_properties, ls_dwname);
}

// --- the cover ----------------------------------------------------------------

tabpage_4::dw_1_t::dw_1_t(tabpage_4& page) : rt::ReportControl("dw_1"), parent(page)
{
    TabOrder = 50;
    DataObject = "d_8cm";
    HScrollBar = true;
    VScrollBar = true;
    LiveScroll = true;
}

rt::Long tabpage_4::dw_1_t::constructor()
{
    Object("pic_face")["visible"] = true;
    Object("t_left")["visible"] = false;
    Object("pic_back")["visible"] = true;
    Object("t_right")["visible"] = false;
    return 0;
}

rt::Long tabpage_4::dw_1_t::clicked(rt::Integer, rt::Integer, rt::Long, const rt::Dwo& dwo)
{
    rt::String ls_type = dwo.type;
    if (ls_type == "column") {
        parent.cb_4_prop->Enabled = true;
        wizard::ss_colobject = dwo.name;
        parent.uf_snapshot();
    } else {
        parent.cb_4_prop->Enabled = false;
    }
    return 0;
}

rt::Long tabpage_4::dw_1_t::doubleclicked(rt::Integer, rt::Integer, rt::Long, const rt::Dwo&) { return 0; }

rt::Long tabpage_4::dw_1_t::itemerror(rt::Long, const rt::Dwo&, const rt::String&) { return 1; }
