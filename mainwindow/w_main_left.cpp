#include "mainwindow/w_main_left.h"

#include "app/centerdesktop.h"
#include "app/declarations.h"
#include "app/f_getmusicname.h"
#include "app/globals.h"
#include "app/palette.h"
#include "app/w_about.h"
#include "app/w_logo.h"
#include "core/numbers.h"
#include "core/text.h"
#include "db/transaction.h"
#include "dialogs/dialogs.h"

class w_main_left* w_main_left = nullptr;

namespace {

// The colours of the wizard that are its own: the tabs of the steps not
// shown are light grey; the placeholder page takes the desktop's colour.
const rt::Long kPlainTabColor = rt::RGB(230, 230, 230);

} // namespace

w_main_left::w_main_left() : wizard("w_main_left", [] { return static_cast<wizard*>(::w_main_left); })
{
    X = 5;
    Y = 4;
    Width = 2926;
    Height = 2236;
    Title = "Tavrel";
    WindowType = rt::Main;
    TitleBar = true;
    ControlMenu = true;
    Border = true;
    MinBox = false;
    MaxBox = false;
    Resizable = false;
    BackColor = rt::kColorButtonFace;

    lnv_printer = std::make_unique<n_printer>();
    inv_easymove = std::make_unique<n_cst_easymove>();
    tool_tip = std::make_unique<nvoc_tooltip>();
}

w_main_left::~w_main_left() = default;

void w_main_left::create()
{
    uo_1 = insert<u_sysinfo>(2258, 2024, 142, 116, "uo_1");
    uo_1->TabOrder = 90;

    st_tab_prezoom = insert<st_tab_zoom_t>(297, 1716, 174, 60, "st_tab_prezoom");
    st_tab_zoom = insert<st_tab_zoom_t>(69, 1716, 174, 60, "st_tab_zoom");

    uo_4_col = insert<uo_4_col_t>(2542, 436, 293, 76);
    uo_4_col->FaceName = "Arial";
    uo_4_col->facename = "Arial";
    uo_4_col->Visible = false;
    uo_4_col->TabOrder = 70;

    uo_4_pic = insert<uo_4_pic_t>(2542, 352, 293, 76);
    uo_4_pic->FaceName = "Arial";
    uo_4_pic->facename = "Arial";
    uo_4_pic->Visible = false;
    uo_4_pic->TabOrder = 60;

    ddlb_type = insert<ddlb_type_t>(2414, 2016, 370, 188);

    cb_info = insert<page_button<w_main_left, uo_gradientfillbutton>>(0, 1896, 2898, 76, *this, "cb_info",
                                                                     &w_main_left::of_about);
    caption_button(cb_info, "&About Tavrel", "", 50);
    cb_info->Weight = 700;

    cb_nextstep = insert<cb_nextstep_t>(2551, 2056, 352, 104, *this);

    gb_4_rb = insert<rt::GroupBox>(2519, 304, 338, 228, "gb_4_rb");
    gb_4_rb->FaceName = "Arial";
    gb_4_rb->TextSize = -9;
    gb_4_rb->Weight = 400;
    gb_4_rb->TextColor = rt::kColorWindowText;
    gb_4_rb->BackColor = palette::kPanelGreen;
    gb_4_rb->Visible = false;
    gb_4_rb->TabOrder = 100;

    tab_1 = insert<tab_1_t>(0, 96, 2894, 1736);
    // The colour/picture switch lies over the designer page: the controls
    // created before the tab control stay above it.
    gb_4_rb->SetPosition(rt::ToTop);
    uo_4_pic->SetPosition(rt::ToTop);
    uo_4_col->SetPosition(rt::ToTop);

    dw_5 = insert<dw_5_t>(0, 0, 2898, 264, *this);
    dw_5->SetPosition(rt::ToTop);

    cb_halt = insert<band_button_t>(2784, 64, 82, 72, *this, "cb_halt", &w_main_left::of_halt, "\\ico\\exit.ico");
    cb_halt->Tag = "Exit from Tavrel.";
    cb_halt->TabOrder = 20;
    cb_halt->SetPosition(rt::ToTop);

    cb_min = insert<band_button_t>(2688, 64, 82, 72, *this, "cb_min", &w_main_left::of_minimize,
                                   "\\ico\\minimize.ico");
    cb_min->Tag = "Minimize window.";
    cb_min->TabOrder = 30;
    cb_min->SetPosition(rt::ToTop);
}

void w_main_left::destroy() {}

rt::Long w_main_left::open()
{
    BackColor = palette::kBlueViolet;

    // The title band shows its picture, version and file path; the product
    // name stays hidden. Its one row holds the path of the layout file.
    dw_5->Modify("t_filename.visible = False");
    dw_5->SetTransObject(sqlca);
    dw_5->InsertRow(0);

    // The shape: a wide ellipse over the top right and a rounded body, less
    // a bite out of the upper left and a strip beyond the right edge. The
    // older Windows family keeps 19 more pixels of frame above the client
    // area, and the shape sits that much lower there; the newer Windows and
    // every other system leave none, and the lower shape would cut the
    // caption buttons off there.
    struct Shape {
        rt::Long e[4], g[4], r[6], p[4];
    };
    static const Shape high{{199, 4, 700, 74}, {0, -6, 267, 25}, {3, 16, 637, 496, 25, 15}, {636, -19, 660, 496}};
    static const Shape low{{199, 23, 700, 93}, {0, 13, 267, 44}, {3, 35, 637, 515, 25, 15}, {636, 0, 660, 515}};
    const bool lb_high = rt::Pos(gs_os, "XP") > 0 || rt::Pos(gs_os, "2003") > 0 || rt::Pos(gs_os, ".Net") > 0 ||
                         (gs_os != "" && rt::Pos(gs_os, "Windows") == 0);
    const Shape& s = lb_high ? high : low;
    auto u = [](rt::Long v) { return rt::ULong(v); };

    {
        // The window owns the applied region; the others are freed at the
        // end of this block.
        using rt::win32::ScopedGdiObject;
        const ScopedGdiObject e_rgn(createellipticrgn(u(s.e[0]), u(s.e[1]), u(s.e[2]), u(s.e[3])));
        const ScopedGdiObject g_rgn(createellipticrgn(u(s.g[0]), u(s.g[1]), u(s.g[2]), u(s.g[3])));
        const ScopedGdiObject r_rgn(
            createroundrectrgn(u(s.r[0]), u(s.r[1]), u(s.r[2]), u(s.r[3]), u(s.r[4]), u(s.r[5])));
        rt::ULong lresult = combinergn(r_rgn.get(), e_rgn.get(), r_rgn.get(), 2);
        lresult = combinergn(g_rgn.get(), r_rgn.get(), g_rgn.get(), 4);
        ScopedGdiObject p_rgn(createrectrgn(u(s.p[0]), u(s.p[1]), u(s.p[2]), u(s.p[3])));
        lresult = combinergn(p_rgn.get(), g_rgn.get(), p_rgn.get(), 4);
        lresult = setwindowrgn(Handle(), p_rgn.release(), true);
        (void)lresult;
    }

    centerdesktop(this);

    // Without its border style the window has no caption bar; the title band
    // takes its place. Redraw is off meanwhile, and comes back on even when
    // the change fails, so the window never stays frozen half changed.
    iuo_test = std::make_unique<uo_winsta>();
    SetRedraw(false);
    try {
        iuo_test->of_changewindow(this, "-", "WS_BORDER");
    } catch (...) {
        SetRedraw(true);
        throw;
    }
    SetRedraw(true);

    gb_4_rb->Visible = false;
    uo_4_pic->Visible = false;
    uo_4_col->Visible = false;

    prepare_pages();

    st_tab_zoom->Hide();
    st_tab_prezoom->Hide();
    return 0;
}

// The pages as the steps expect them at the start: the designer's one empty
// row, the controls on both sides of the split bars, and the page colours.
void w_main_left::prepare_pages()
{
    class tabpage_4* designer = tab_1->tabpage_4;
    designer->dw_1->InsertRow(0);
    for (const char* column : {"title_left", "title_right", "item_left", "item_right", "mask_left", "mask_right"})
        designer->dw_1->SetItem(1, column, rt::String(""));

    class tabpage_1* folders = tab_1->tabpage_1;
    class tabpage_2* tracks = tab_1->tabpage_2;
    folders->sp_1->of_reset();
    folders->sp_1->of_register(folders->plb_subfile, 2);
    folders->sp_1->of_register(folders->plb_file, 1);
    tracks->sp_2->of_reset();
    tracks->sp_2->of_register(tracks->dw_3, 2);
    tracks->sp_2->of_register(tracks->dw_2, 1);
    folders->sp_1->uf_possplitbar(folders->plb_file);
    tracks->sp_2->uf_possplitbar(tracks->dw_2);

    tab_1->tabpage_1->BackColor = palette::kBlueViolet;
    tab_1->tabpage_2->BackColor = palette::kBlueViolet;
    tab_1->tabpage_3->BackColor = palette::kBlueViolet;
    tab_1->tabpage_4->BackColor = palette::kBlueViolet;
    tab_1->tabpage_5->BackColor = palette::kBlueViolet;
    tab_1->tabpage_6->BackColor = palette::kBlueViolet;
    tab_1->tabpage_8->BackColor = palette::kBlueViolet;

    tab_1->tabpage_1->rr_2->FillColor = palette::kFrameGreen;
    tab_1->tabpage_3->rr_1->FillColor = palette::kFrameGreen;
    tab_1->tabpage_6->rr_13->FillColor = palette::kFrameGreen;
    tab_1->tabpage_6->rr_14->FillColor = palette::kFrameGreen;
    tab_1->tabpage_8->rr_5->FillColor = palette::kFrameGreen;
}

rt::Long w_main_left::close()
{
    if (gs_connect == "T")
        rt::checked(sqlca, "sqlca")->Disconnect();
    // Fade out over 400 ms and hide (AW_BLEND | AW_HIDE | AW_CENTER).
    animatewindow(rt::Long(Handle()), 400, 589840);
    return 0;
}

// --------------------------------------------------------------- the door

void w_main_left::follow_start_window()
{
    w_logo::open_main_window = [] { rt::Open(::w_main_left); };
}

void w_main_left::go_to(step s) { tab_1->SelectTab(rt::Integer(s)); }

rt::UserObject* w_main_left::page(step s)
{
    switch (s) {
    case step::select_folder: return tab_1->tabpage_1;
    case step::description: return tab_1->tabpage_2;
    case step::file_list: return tab_1->tabpage_3;
    case step::select_style: return tab_1->tabpage_5;
    case step::edit_cover: return tab_1->tabpage_4;
    case step::print_cover: return tab_1->tabpage_6;
    case step::help: return tab_1->tabpage_8;
    }
    return nullptr;
}

wizard::cover_texts w_main_left::texts()
{
    class tabpage_3* file_list = tab_1->tabpage_3;
    return {file_list->mle_title->Text.get(), file_list->mle_item->Text.get(), file_list->mle_copyright->Text.get()};
}

rt::ReportControl* w_main_left::cover()
{
    if (!tab_1 || !tab_1->tabpage_4)
        return nullptr;
    rt::ReportControl* dw = tab_1->tabpage_4->dw_1;
    return rt::IsValid(dw) ? dw : nullptr;
}

// The title band's one row holds the path in its first column.
rt::String w_main_left::layout_file() { return dw_5->GetItemString(1, rt::Integer(1)); }

void w_main_left::set_layout_file(const rt::String& path) { dw_5->SetItem(1, 1, path); }

rt::String w_main_left::temp_folder() { return uo_1->of_gettemppath(); }

// ---------------------------------------------------------------- zoom labels

w_main_left::st_tab_zoom_t::st_tab_zoom_t(std::string name) : rt::StaticText(std::move(name))
{
    FaceName = "Arial Black";
    TextSize = -9;
    Weight = 400;
    Alignment = rt::AlignCenter;
    FocusRectangle = false;
    TextColor = palette::kTooltipBackground;
}

rt::Long w_main_left::st_tab_zoom_t::constructor()
{
    BackColor = palette::kBlueViolet;
    return 0;
}

// ------------------------------------------------------- colour/picture switch

w_main_left::uo_4_col_t::uo_4_col_t() : uo_xpradiobutton("uo_4_col") {}

rt::Long w_main_left::uo_4_col_t::constructor()
{
    uo_xpradiobutton::constructor();
    Text = "Color";
    BackColor = palette::kPanelGreen;
    return 0;
}

rt::Long w_main_left::uo_4_col_t::clicked()
{
    uo_xpradiobutton::clicked();
    class tabpage_4* designer = ::w_main_left->tab_1->tabpage_4;
    designer->cb_4_cvr->Enabled = false;
    designer->cb_4_bckcvr->Enabled = false;
    designer->cb_4_ccolor->Enabled = true;
    designer->cb_4_bcolor->Enabled = true;
    return 0;
}

w_main_left::uo_4_pic_t::uo_4_pic_t() : uo_xpradiobutton("uo_4_pic") {}

rt::Long w_main_left::uo_4_pic_t::constructor()
{
    uo_xpradiobutton::constructor();
    Text = "Picture";
    BackColor = palette::kPanelGreen;
    return 0;
}

rt::Long w_main_left::uo_4_pic_t::clicked()
{
    uo_xpradiobutton::clicked();
    class tabpage_4* designer = ::w_main_left->tab_1->tabpage_4;
    designer->cb_4_cvr->Enabled = true;
    designer->cb_4_bckcvr->Enabled = true;
    designer->cb_4_ccolor->Enabled = false;
    designer->cb_4_bcolor->Enabled = false;
    return 0;
}

// ------------------------------------------------------------ disc-type list

w_main_left::ddlb_type_t::ddlb_type_t() : rt::DropDownListBox("ddlb_type")
{
    Item = {"1.数据光盘", "2.音乐光盘"};
    FaceName = "宋体";
    TextSize = -9;
    Weight = 400;
    TextColor = rt::kColorWindowText;
    VScrollBar = true;
    TabOrder = 80;
}

rt::Long w_main_left::ddlb_type_t::selectionchanged(rt::Integer index)
{
    if (index != 2)
        return 0;
    rt::String ls_pathname, ls_filename;
    if (rt::GetFileOpenName("Select File", ls_pathname, ls_filename, "mp3",
                            "mp3 Files (*.mp3),*.mp3," "RM Files (*.RM),*.RM," "WMA Files (*.WMA),*.WMA") != 1)
        return 0;
    if (!f_getmusicname(ls_pathname))
        return 0;
    rt::MessageBox("", gs_path + "\r\n" + gs_mp3pathname + "\r\n" + gs_mp3filename + "\r\n" + gs_mp3title +
                           "\r\n" + gs_mp3artist + "\r\n" + gs_album + "\r\n" + gs_genre + "\r\n" + gs_1 +
                           "\r\n" + gs_2 + "\r\n" + gs_3);
    return 0;
}

// ------------------------------------------------------------------ buttons

void w_main_left::of_about() { rt::Open(w_about); }

w_main_left::cb_nextstep_t::cb_nextstep_t(w_main_left& window) : rt::CommandButton("cb_nextstep"), parent(window)
{
    Text = "&Next Step";
    FaceName = "Arial";
    TextSize = -9;
    Weight = 400;
    TabOrder = 40;
}

// The steps follow one another by index, and after "Help" comes "Select
// Folder" again. Before any change of step nothing has recorded the current
// index yet; the page shown then is the designed one.
rt::Long w_main_left::cb_nextstep_t::clicked()
{
    if (si_newindex == 0)
        si_newindex = parent.tab_1->SelectedTab;
    if (si_newindex == 8)
        si_newindex = 1;
    parent.tab_1->SelectTab(si_newindex + 1);
    return 0;
}

w_main_left::band_button_t::band_button_t(w_main_left& window, std::string name, void (w_main_left::*action)(),
                                          rt::String icon)
    : icon_button(window, std::move(name), action, std::move(icon))
{
    // An icon alone: the drawn button's own caption would show wherever
    // the icon is missing.
    Text = "";
    FaceName = "Times New Roman";
    TextSize = -11;
    Weight = 700;
}

rt::Long w_main_left::band_button_t::constructor()
{
    icon_button::constructor();
    page.tool_tip->addtip(this, Tag);
    return 0;
}

rt::Long w_main_left::band_button_t::ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    uo_gradientfillbutton::ue_mousemove(flags, xpos, ypos);
    page.tool_tip->relaymsg(this);
    return 0;
}

// Ends the application at once: no question, no close events, no fade.
void w_main_left::of_halt()
{
    rt::Halt();
}

void w_main_left::of_minimize()
{
    WindowState = rt::Minimized;
}

// --------------------------------------------------------------- title band

w_main_left::dw_5_t::dw_5_t(w_main_left& window) : rt::ReportControl("dw_5"), parent(window)
{
    DataObject = "d_titlebar";
    Border = false;
    LiveScroll = true;
    TabOrder = 90;
    bindUserEvent("lbottondown", rt::wm::LBUTTONDOWN,
                  [this](const rt::MessageArgs&) -> rt::Long {
                      parent.inv_easymove->of_easymove(parent.Handle());
                      return 0;
                  });
}

// Only the user's edits raise this, and the band takes none; the designer
// enables its Save button itself where a path is set from the program.
rt::Long w_main_left::dw_5_t::itemchanged(rt::Long row, const rt::Dwo& dwo, const rt::String& data)
{
    parent.tab_1->tabpage_4->cb_4_save->Enabled = true;
    return 0;
}

// ------------------------------------------------------------- step machine

w_main_left::tab_1_t::tab_1_t() : rt::Tab("tab_1")
{
    TabPosition = rt::TabsOnLeft;
    FixedWidth = true;
    MultiLine = true;
    RaggedRight = true;
    TabTips = true;
    BoldSelectedText = true;
    PerpendicularText = true;
    FaceName = "Arial";
    TextSize = -9;
    Weight = 400;
    BackColor = rt::kColorButtonFace;
    SelectedTab = 2;
    TabOrder = 10;
}

void w_main_left::tab_1_t::create()
{
    auto page = [](rt::UserObject* p, const char* text, const char* tip, const char* picture, rt::Long mask) {
        p->Text = text;
        p->TabTipText = tip;
        p->PictureName = picture;
        p->PictureMaskColor = mask;
        p->TabTextColor = rt::kColorWindowText;
        p->TabBackColor = rt::kColorButtonFace;
        p->BackColor = rt::kColorButtonFace;
    };
    tabpage_9 = insert<class tabpage_9>(567, 16, 2309, 1704);
    page(tabpage_9, "none", "", "1STDOWN.JPG", rt::kColorTransparent);
    tabpage_9->BackColor = palette::kDesktop;
    tabpage_9->Enabled = false;
    tabpage_1 = insert<class tabpage_1>(567, 16, 2309, 1704);
    page(tabpage_1, "Select Folder", "Select files from the folder.", "redfolder.ICO", rt::kColorButtonFace);
    tabpage_2 = insert<class tabpage_2>(567, 16, 2309, 1704);
    page(tabpage_2, "Description", "Describe for each file.", "tab2.ICO", rt::kColorTransparent);
    tabpage_3 = insert<class tabpage_3>(567, 16, 2309, 1704);
    page(tabpage_3, "File List", "Generate a file list.", "tab3.ico", rt::kColorTransparent);
    tabpage_5 = insert<class tabpage_5>(567, 16, 2309, 1704);
    page(tabpage_5, "Select style", "Select one style CD cover.", "TAB5.ICO", rt::kColorTransparent);
    tabpage_4 = insert<class tabpage_4>(567, 16, 2309, 1704);
    page(tabpage_4, "Edit Cover", "Edit: Choose background picture or background color,and ...", "TAB4.ico",
         rt::kColorTransparent);
    tabpage_6 = insert<class tabpage_6>(567, 16, 2309, 1704);
    page(tabpage_6, "Print Cover", "Print CD cover.", "tab6.ico", rt::kColorTransparent);
    tabpage_8 = insert<class tabpage_8>(567, 16, 2309, 1704);
    page(tabpage_8, "Help", "Help.", "tab8.ICO", palette::kSilver);
}

// The step tabs take the program's icons; the placeholder keeps its picture.
rt::Long w_main_left::tab_1_t::constructor()
{
    tabpage_1->PictureName = "tab1.ico";
    tabpage_2->PictureName = "tab2.ico";
    tabpage_3->PictureName = "tab3.ico";
    tabpage_4->PictureName = "Tab4.ico";
    tabpage_5->PictureName = "tab5.ico";
    tabpage_6->PictureName = "tab6.ico";
    tabpage_8->PictureName = "tab8.ico";
    return 0;
}

// Prepares the step about to show. Every change goes ahead.
rt::Long w_main_left::tab_1_t::selectionchanging(rt::Integer oldindex, rt::Integer newindex)
{
    class w_main_left& window = *::w_main_left;
    BackColor = palette::kBlueViolet;

    // The colour/picture switch belongs to "Edit Cover" alone.
    const bool lb_edit = newindex == 6;
    window.gb_4_rb->Visible = lb_edit;
    window.uo_4_pic->Visible = lb_edit;
    window.uo_4_col->Visible = lb_edit;

    if (newindex < 2 || newindex > 8)
        return 0;

    // "Help" always starts again at the local help index.
    if (newindex == 8) {
        tabpage_8->ddlb_url->Text = "";
        tabpage_8->ole_1->Object().Navigate(gs_path + "\\help\\index.htm");
    }

    // The current step's tab in the selected colours, the others plain; the
    // placeholder keeps its own.
    const std::pair<rt::UserObject*, rt::Integer> steps[] = {
        {tabpage_1, 2}, {tabpage_2, 3}, {tabpage_3, 4}, {tabpage_4, 6},
        {tabpage_5, 5}, {tabpage_6, 7}, {tabpage_8, 8},
    };
    const rt::Long ll_selected_text = rt::Pos(gs_os, "XP") > 0 ? rt::RGB(0, 0, 250) : rt::RGB(0, 250, 0);
    for (const auto& [page, index] : steps)
        page->TabTextColor = index == newindex ? ll_selected_text : rt::RGB(0, 0, 0);
    for (const auto& [page, index] : steps)
        page->TabBackColor = index == newindex ? palette::kBlueViolet : kPlainTabColor;

    if (newindex == 3) {
        tabpage_2->rr_11->FillColor = palette::kFrameGreen;
        tabpage_2->sp_2->BackColor = palette::kFrameGreen;
    }
    if (newindex == 7) {
        tabpage_6->cb_6_dialog->Hide();
        tabpage_6->cb_6_blob->Hide();
        tabpage_6->cb_6_opencover->Hide();
        tabpage_6->dw_6->Hide();
    }
    return 0;
}

rt::Long w_main_left::tab_1_t::selectionchanged(rt::Integer oldindex, rt::Integer newindex)
{
    si_oldindex = oldindex;
    si_newindex = newindex;
    return 0;
}
