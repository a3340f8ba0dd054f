// The main window: its controls and pages, its shape, the step machine,
// Next Step, the title band, the caption buttons and closing.
#include "main_window_fixture.h"

#include "controls/splitbar_tooltip/pointer.h"

#include <QWindow>

#include "core/numbers.h"
#include "ui/units.h"
#include "win32/handles.h"
#include "win32/input_state.h"
#include "win32/tooltips.h"

// Qt's own entry for synthetic mouse input that also keeps the
// application's idea of the pressed buttons, as a real press does.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

const rt::Long kViolet = rt::RGB(128, 128, 192);
const rt::Long kGreen = rt::RGB(103, 191, 127);
const rt::Long kGrey = rt::RGB(230, 230, 230);

using MainWindow = MainWindowFixture;

int px(rt::Long units) { return rt::UnitsToPixels(units, rt::XUnitsToPixels); }
int py(rt::Long units) { return rt::UnitsToPixels(units, rt::YUnitsToPixels); }

TEST_F(MainWindow, ControlsInCreationOrderWithTheirPlaceAndTabOrder)
{
    open();
    class w_main_left& w = window();
    struct Row {
        rt::DragObject* control;
        const char* name;
        rt::Long x, y, width, height;
        bool visible;
        rt::Integer taborder;
    };
    const Row rows[] = {
        {w.uo_1, "uo_1", 2258, 2024, 142, 116, false, 90},
        {w.st_tab_prezoom, "st_tab_prezoom", 297, 1716, 174, 60, false, 0},
        {w.st_tab_zoom, "st_tab_zoom", 69, 1716, 174, 60, false, 0},
        {w.uo_4_col, "uo_4_col", 2542, 436, 293, 76, false, 70},
        {w.uo_4_pic, "uo_4_pic", 2542, 352, 293, 76, false, 60},
        {w.ddlb_type, "ddlb_type", 2414, 2016, 370, 188, true, 80},
        {w.cb_info, "cb_info", 0, 1896, 2898, 76, true, 50},
        {w.cb_nextstep, "cb_nextstep", 2551, 2056, 352, 104, true, 40},
        {w.gb_4_rb, "gb_4_rb", 2519, 304, 338, 228, false, 100},
        {w.tab_1, "tab_1", 0, 96, 2894, 1736, true, 10},
        {w.dw_5, "dw_5", 0, 0, 2898, 264, true, 90},
        {w.cb_halt, "cb_halt", 2784, 64, 82, 72, true, 20},
        {w.cb_min, "cb_min", 2688, 64, 82, 72, true, 30},
    };
    ASSERT_EQ(w.Control.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(w.Control[i], r.control);
        EXPECT_EQ(r.control->ClassName(), r.name);
        EXPECT_EQ(rt::Long(r.control->X), r.x);
        EXPECT_EQ(rt::Long(r.control->Y), r.y);
        EXPECT_EQ(rt::Long(r.control->Width), r.width);
        EXPECT_EQ(rt::Long(r.control->Height), r.height);
        EXPECT_EQ(bool(r.control->Visible), r.visible);
        EXPECT_EQ(rt::Integer(r.control->TabOrder), r.taborder);
        if (r.control != w.ddlb_type) { // a drop-down's height is its open list
            const QRect g = r.control->widget()->geometry();
            EXPECT_EQ(g.topLeft(), QPoint(px(r.x), py(r.y)));
            EXPECT_EQ(g.size(), QSize(px(r.width), py(r.height)));
        }
    }
    EXPECT_EQ(w.Title.get(), "Tavrel");
    EXPECT_EQ(rt::Long(w.BackColor), kViolet);
    EXPECT_EQ(px(w.Width), 640);
    EXPECT_EQ(py(w.Height), 559);
    EXPECT_EQ(w.cb_info->Text.get(), "&About Tavrel");
    EXPECT_EQ(w.cb_nextstep->Text.get(), "&Next Step");
    EXPECT_EQ(w.cb_halt->Tag.get(), "Exit from Tavrel.");
    EXPECT_EQ(w.cb_min->Tag.get(), "Minimize window.");
    EXPECT_EQ(w.cb_halt->normalpicname, "D:\\prog\\ico\\exit.ico");
    EXPECT_EQ(w.cb_min->normalpicname, "D:\\prog\\ico\\minimize.ico");
    EXPECT_EQ(w.uo_4_col->Text.get(), "Color");
    EXPECT_EQ(w.uo_4_pic->Text.get(), "Picture");
    EXPECT_EQ(rt::Long(w.st_tab_zoom->BackColor), kViolet);
    // The window has no caption: the border style is gone, the dialog frame stays.
    EXPECT_EQ(w.styleWord() & 0x00800000u, 0u);
    EXPECT_NE(w.styleWord() & 0x00400000u, 0u);
    EXPECT_EQ(px(w.Width), 640); // the frame change leaves the size alone
}

TEST_F(MainWindow, PagesInIndexOrderPreparedAtOpening)
{
    open();
    auto* tab = window().tab_1;
    struct Row {
        rt::UserObject* page;
        const char* name;
        const char* text;
        const char* tip;
        const char* picture;
    };
    const Row rows[] = {
        {tab->tabpage_9, "tabpage_9", "none", "", "1STDOWN.JPG"},
        {tab->tabpage_1, "tabpage_1", "Select Folder", "Select files from the folder.", "tab1.ico"},
        {tab->tabpage_2, "tabpage_2", "Description", "Describe for each file.", "tab2.ico"},
        {tab->tabpage_3, "tabpage_3", "File List", "Generate a file list.", "tab3.ico"},
        {tab->tabpage_5, "tabpage_5", "Select style", "Select one style CD cover.", "tab5.ico"},
        {tab->tabpage_4, "tabpage_4", "Edit Cover", "Edit: Choose background picture or background color,and ...",
         "Tab4.ico"},
        {tab->tabpage_6, "tabpage_6", "Print Cover", "Print CD cover.", "tab6.ico"},
        {tab->tabpage_8, "tabpage_8", "Help", "Help.", "tab8.ico"},
    };
    ASSERT_EQ(tab->Control.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(tab->page(rt::Integer(i + 1)), r.page);
        EXPECT_EQ(r.page->ClassName(), r.name);
        EXPECT_EQ(r.page->Text.get(), r.text);
        EXPECT_EQ(r.page->TabTipText.get(), r.tip);
        EXPECT_EQ(r.page->PictureName.get(), r.picture);
        EXPECT_EQ(rt::Long(r.page->X), 567);
        EXPECT_EQ(rt::Long(r.page->Width), 2309);
        EXPECT_EQ(bool(r.page->Enabled), i != 0);
        EXPECT_EQ(rt::Long(r.page->BackColor), i == 0 ? rt::Long(134217729) : kViolet);
    }
    EXPECT_EQ(rt::Integer(tab->SelectedTab), 2);
    EXPECT_TRUE(tab->TabTips);
    EXPECT_EQ(rt::Integer(tab->TabPosition), rt::TabsOnLeft);

    // The decoration of the pages, the designer's empty row.
    EXPECT_EQ(rt::Long(tab->tabpage_1->rr_2->FillColor), kGreen);
    EXPECT_EQ(rt::Long(tab->tabpage_3->rr_1->FillColor), kGreen);
    EXPECT_EQ(rt::Long(tab->tabpage_6->rr_13->FillColor), kGreen);
    EXPECT_EQ(rt::Long(tab->tabpage_6->rr_14->FillColor), kGreen);
    EXPECT_EQ(rt::Long(tab->tabpage_8->rr_5->FillColor), kGreen);
    EXPECT_NE(rt::Long(tab->tabpage_2->rr_11->FillColor), kGreen); // until "Description" is entered
    auto* dw_1 = tab->tabpage_4->dw_1;
    ASSERT_EQ(dw_1->RowCount(), 1);
    for (const char* column : {"title_left", "title_right", "item_left", "item_right", "mask_left", "mask_right"}) {
        EXPECT_EQ(dw_1->GetItemString(1, column), "") << column;
    }
    EXPECT_EQ(rt::Long(tab->tabpage_8->st_url->BackColor), kGreen);
}

TEST_F(MainWindow, TheDisabledPlaceholderCannotBeSelected)
{
    open();
    EXPECT_EQ(window().tab_1->SelectTab(1), -1);
    EXPECT_EQ(rt::Integer(window().tab_1->SelectedTab), 2);
    EXPECT_EQ(w_main_left::si_newindex, 0);
}

// The shape, pixel by pixel at its edges: the wide ellipse over the top,
// the rounded body, the bite at the upper left, the strip cut at x 636 and
// the piece of the ellipse beyond x 660.
TEST_F(MainWindow, TheShapeOnThisSystem)
{
    open("Debian GNU/Linux 12 (bookworm)");
    auto region = window().windowRegion();
    ASSERT_TRUE(region.has_value());
    struct Px {
        int x, y;
        bool inside;
    };
    const Px pixels[] = {
        {320, 250, true},  {3, 250, true},    {2, 250, false},  {635, 250, true},  {636, 250, false},
        {659, 40, false},  {660, 39, true},   {698, 39, true},  {700, 39, false},  {320, 495, true},
        {320, 496, false}, {449, 4, true},    {449, 3, false},  {250, 19, true},   {250, 15, false},
        {133, 25, true},   {133, 23, false},  {5, 16, false},   {20, 30, true},    {600, 30, true},
        {632, 14, false},  {630, 490, true},  {636, 490, false}, {10, 480, true},  {3, 496, false},
    };
    for (const Px& p : pixels)
        EXPECT_EQ(region->contains(QPoint(p.x, p.y)), p.inside) << p.x << "," << p.y;
}

// Which coordinate set a product name gives: the older Windows family keeps
// its shape 19 pixels lower.
TEST_F(MainWindow, TheProductNameChoosesTheCoordinateSet)
{
    struct Case {
        const char* os;
        bool high;
    };
    const Case cases[] = {
        {"Microsoft Windows XP", true},        {"Microsoft Windows Server 2003", true},
        {"Windows .Net Server", true},         {"Microsoft Windows 2000", false},
        {"", false},                           {"Microsoft Windows xp", false},
        {"Debian GNU/Linux 12 (bookworm)", true},
    };
    // The window takes the shape; the regions it is built from are freed.
    const std::size_t regions = rt::win32::liveHandleCount(rt::win32::HandleKind::Region);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        open(c.os);
        EXPECT_EQ(rt::win32::liveHandleCount(rt::win32::HandleKind::Region), regions);
        auto region = window().windowRegion();
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(region->contains(QPoint(320, 16)), c.high);
        EXPECT_EQ(region->contains(QPoint(320, 35)), true);
        EXPECT_EQ(region->contains(QPoint(320, 514)), !c.high);
        rt::Close(w_main_left);
        uitest::settle();
    }
}

// Every change of step: the tab control's colour, the radio pair of "Edit
// Cover" and the tab colours, the new step's text in blue where the product
// name has XP and in green elsewhere.
TEST_F(MainWindow, EachStepRecoloursTheTabsAndShowsItsControls)
{
    for (const char* os : {"Microsoft Windows XP", "Microsoft Windows 2000"}) {
        SCOPED_TRACE(os);
        open(os);
        auto* tab = window().tab_1;
        const rt::Long selectedText = std::string(os).find("XP") != std::string::npos ? rt::RGB(0, 0, 250)
                                                                                         : rt::RGB(0, 250, 0);
        rt::UserObject* byIndex[9] = {nullptr,        tab->tabpage_9, tab->tabpage_1, tab->tabpage_2, tab->tabpage_3,
                                      tab->tabpage_5, tab->tabpage_4, tab->tabpage_6, tab->tabpage_8};
        const rt::Long placeholderText = tab->tabpage_9->TabTextColor;
        const rt::Long placeholderBack = tab->tabpage_9->TabBackColor;
        for (rt::Integer to : {3, 6, 2, 4, 5, 7, 8, 6, 3}) {
            SCOPED_TRACE(to);
            const rt::Integer from = tab->SelectedTab;
            ASSERT_EQ(tab->SelectTab(to), 1);
            EXPECT_EQ(w_main_left::si_oldindex, from);
            EXPECT_EQ(w_main_left::si_newindex, to);
            EXPECT_EQ(rt::Long(tab->BackColor), kViolet);
            for (rt::DragObject* c : {static_cast<rt::DragObject*>(window().gb_4_rb),
                                      static_cast<rt::DragObject*>(window().uo_4_pic),
                                      static_cast<rt::DragObject*>(window().uo_4_col)})
                EXPECT_EQ(bool(c->Visible), to == 6) << c->ClassName();
            for (int i = 2; i <= 8; ++i) {
                EXPECT_EQ(rt::Long(byIndex[i]->TabTextColor), i == to ? selectedText : 0) << i;
                EXPECT_EQ(rt::Long(byIndex[i]->TabBackColor), i == to ? kViolet : kGrey) << i;
            }
            EXPECT_EQ(rt::Long(tab->tabpage_9->TabTextColor), placeholderText);
            EXPECT_EQ(rt::Long(tab->tabpage_9->TabBackColor), placeholderBack);
        }

        // A change to the placeholder hides the pair and leaves the tabs as they were.
        tab->BackColor = 0;
        EXPECT_EQ(tab->selectionchanging(6, 1), 0);
        EXPECT_EQ(rt::Long(tab->BackColor), kViolet);
        EXPECT_FALSE(window().uo_4_col->Visible);
        EXPECT_EQ(rt::Long(tab->tabpage_2->TabBackColor), kViolet);
        rt::Close(w_main_left);
        uitest::settle();
    }
}

TEST_F(MainWindow, DescriptionAndPrintStepsPrepareTheirPages)
{
    open();
    auto* tab = window().tab_1;
    tab->SelectTab(3);
    EXPECT_EQ(rt::Long(tab->tabpage_2->rr_11->FillColor), kGreen);
    EXPECT_EQ(rt::Long(tab->tabpage_2->sp_2->BackColor), kGreen);

    auto* print = tab->tabpage_6;
    for (int round = 0; round < 2; ++round) {
        for (rt::DragObject* c : {static_cast<rt::DragObject*>(print->cb_6_dialog),
                                  static_cast<rt::DragObject*>(print->cb_6_blob),
                                  static_cast<rt::DragObject*>(print->cb_6_opencover),
                                  static_cast<rt::DragObject*>(print->dw_6)})
            c->Show();
        tab->SelectTab(7);
        EXPECT_FALSE(print->cb_6_dialog->Visible);
        EXPECT_FALSE(print->cb_6_blob->Visible);
        EXPECT_FALSE(print->cb_6_opencover->Visible);
        EXPECT_FALSE(print->dw_6->Visible);
        tab->SelectTab(2);
    }
}

TEST_F(MainWindow, NextStepGoesOnByIndexAndWrapsAfterHelp)
{
    open();
    auto* tab = window().tab_1;
    // Before any change the designed first step is the current one.
    window().cb_nextstep->clicked();
    EXPECT_EQ(rt::Integer(tab->SelectedTab), 3);
    const std::pair<rt::Integer, rt::Integer> steps[] = {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 2}};
    for (auto [from, to] : steps) {
        ASSERT_EQ(tab->SelectTab(from), 1);
        window().cb_nextstep->clicked();
        EXPECT_EQ(rt::Integer(tab->SelectedTab), to) << "from " << from;
        EXPECT_EQ(w_main_left::si_newindex, to);
    }
}

TEST_F(MainWindow, TitleBandHoldsTheLayoutPathWhole)
{
    open();
    auto* band = window().dw_5;
    EXPECT_EQ(band->Describe("t_filename.visible"), "0");
    EXPECT_EQ(band->Describe("t_1.text"), "Version 1.0.0.1");
    EXPECT_EQ(band->Describe("p_title.filename"), "titlebar.jpg");
    ASSERT_EQ(band->RowCount(), 1);
    EXPECT_EQ(band->GetItemString(1, 1), "");

    auto* save = window().tab_1->tabpage_4->cb_4_save;
    save->Enabled = false;
    const rt::String path = "D:\\covers\\a folder with a long name\\" + std::string(120, 'x') + ".rvr";
    band->SetItem(1, "c_filename", path);
    EXPECT_EQ(band->GetItemString(1, 1), path);
    EXPECT_FALSE(save->Enabled); // only the user's edits enable Save
    band->itemchanged(1, rt::Dwo{}, "");
    EXPECT_TRUE(save->Enabled);
}

// A press on the band, held and moved, takes the window along; a press that
// does not move leaves it where it was. The caption buttons lie above the band.
TEST_F(MainWindow, DraggingTheTitleBandMovesTheWindow)
{
    open();
    class w_main_left& w = window();
    w.widget()->show();
    uitest::settle();
    QWidget* target = w.dw_5->widget();
    QWindow* handle = w.widget()->windowHandle();
    ASSERT_NE(handle, nullptr);

    for (int dx : {40, 0}) {
        SCOPED_TRACE(dx);
        const QPoint before = w.widget()->pos();
        const QPoint local(200, 40); // on the version text and picture
        const QPoint global = w.widget()->mapToGlobal(local);
        QCursor::setPos(global);
        const QPoint offset(dx, dx / 2);
        // The move and the release come from inside the drag loop, once it
        // follows the mouse, however long the press took to get there.
        bool followed = false;
        rt::win32::onNextDragLoop([&] {
            followed = true;
            if (dx) {
                QMouseEvent move(QEvent::MouseMove, QPointF(local + offset), QPointF(global + offset), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &move);
                // The window system confirms the new place before the
                // release comes from there.
                QCoreApplication::processEvents();
            }
            qt_handleMouseEvent(handle, QPointF(local), QPointF(global + offset), Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, 0);
        });
        qt_handleMouseEvent(handle, QPointF(local), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, 0);
        QCoreApplication::processEvents();
        rt::win32::onNextDragLoop(nullptr);
        EXPECT_TRUE(followed);
        EXPECT_EQ(w.widget()->pos(), before + offset);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    // The caption buttons stay above the band.
    EXPECT_EQ(w.widget()->childAt(QPoint(px(2784) + 5, py(64) + 5)), w.cb_halt->widget());
    EXPECT_EQ(w.widget()->childAt(QPoint(px(2688) + 5, py(64) + 5)), w.cb_min->widget());
}

TEST_F(MainWindow, ClosingDisconnectsOnlyWhenAskedAndFadesOut)
{
    for (const char* connect : {"T", "F"}) {
        SCOPED_TRACE(connect);
        gs_connect = connect;
        sqlca->SQLCode = 0;
        open();
        QWidget* widget = window().widget();
        widget->show();
        EXPECT_EQ(rt::Close(w_main_left), 1);
        EXPECT_EQ(sqlca->SQLCode, std::string(connect) == "T" ? -1 : 0); // nothing was connected
        EXPECT_EQ(w_main_left, nullptr);
        uitest::settle();
    }
}

TEST_F(MainWindow, ExitHaltsAtOnceWithoutClosing)
{
    open();
    bool halted = false;
    rt::setHaltHandler([&] { halted = true; });
    window().cb_halt->clicked();
    rt::setHaltHandler(nullptr);
    EXPECT_TRUE(halted);
    EXPECT_EQ(w_main_left, nullptr);
    EXPECT_EQ(sqlca->SQLCode, 0); // no close event ran, so no disconnect
    EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(MainWindow, MinimiseKeepsTheStepAndTheShape)
{
    open();
    window().tab_1->SelectTab(4);
    const QRegion shape = *window().windowRegion();
    window().cb_min->clicked();
    EXPECT_EQ(rt::Integer(window().WindowState), rt::Minimized);
    window().WindowState = rt::Normal;
    EXPECT_EQ(rt::Integer(window().tab_1->SelectedTab), 4);
    EXPECT_EQ(*window().windowRegion(), shape);
}

// The two caption buttons register their tags with the window's tooltip
// service, and their mouse moves reach it; the About bar has no tip. The
// third tool is the hidden button of the disc-text page.
TEST_F(MainWindow, CaptionButtonsShowTheirTagsAsTips)
{
    open();
    class w_main_left& w = window();
    const rt::ULong tip = rt::ULong(w.tool_tip->hwndtt);
    auto status = rt::win32::tooltipStatus(tip);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->toolCount, 3);

    const std::pair<uo_gradientfillbutton*, const char*> buttons[] = {{w.cb_halt, "Exit from Tavrel."},
                                                                       {w.cb_min, "Minimize window."}};
    for (auto [button, text] : buttons) {
        SCOPED_TRACE(text);
        rt::message.WordParm = 0;
        rt::message.LongParm = (6 << 16) | 6; // a pixel inside the button
        button->ue_mousemove(0, 20, 20);
        status = rt::win32::tooltipStatus(tip);
        EXPECT_EQ(status->currentHwnd, button->Handle());
        EXPECT_EQ(status->currentText, text);
    }
}

// The split bars of "Select Folder" and "Description" know their controls
// from the opening: a drag widens the list on the left and moves and narrows
// the one on the right by the same distance.
TEST_F(MainWindow, SplitBarsResizeTheirListsAfterOpening)
{
    open();
    class w_main_left& w = window();
    w.widget()->move(0, 0);
    w.widget()->show();
    uitest::settle();
    auto* folders = w.tab_1->tabpage_1;
    auto* tracks = w.tab_1->tabpage_2;
    struct Case {
        rt::Integer index;
        u_lbs_stsplitbar* bar;
        rt::DragObject* left;
        rt::DragObject* right;
    };
    const Case cases[] = {{2, folders->sp_1, folders->plb_file, folders->plb_subfile},
                          {3, tracks->sp_2, tracks->dw_2, tracks->dw_3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar->ClassName());
        ASSERT_EQ(w.tab_1->SelectTab(c.index), 1);
        uitest::settle();
        const rt::Long leftWidth = c.left->Width, rightX = c.right->X, rightWidth = c.right->Width;
        QWidget* bar = c.bar->widget();
        pointer::moveTo(bar, bar->rect().center());
        pointer::press(w.widget());
        pointer::moveTo(bar, bar->rect().center() + QPoint(30, 0));
        pointer::release(w.widget());
        const rt::Long grown = rt::Long(c.left->Width) - leftWidth;
        EXPECT_GT(grown, 100);
        EXPECT_EQ(rt::Long(c.right->X) - rightX, grown);
        EXPECT_EQ(rightWidth - rt::Long(c.right->Width), grown);
    }
}

} // namespace
