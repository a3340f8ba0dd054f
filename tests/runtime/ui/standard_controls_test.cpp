// Wrapped tab strips, radio groups framed by group boxes and stock pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QImage>

#include "ui/pictures.h"
#include "ui/ui.h"
#include "ui_support.h"

namespace {

struct page_t : rt::UserObject {
    explicit page_t(const std::string& name) : rt::UserObject(name) {}
};

// Seven tabs with their text along the left edge, more than one column holds.
struct tab_wrap_t : rt::Tab {
    tab_wrap_t() : rt::Tab("tab_wrap")
    {
        // The tests below change MultiLine and RaggedRight at run time and compare the resulting
        // layouts against this starting set.
        TabPosition = rt::TabsOnLeft;
        MultiLine = true;
        FixedWidth = true;
        ShowPicture = false;
    }
    void create() override
    {
        for (int i = 1; i <= 7; ++i) {
            // All pages share one rectangle. Their Text values "Step 1" to "Step 7" become the tab
            // labels, and the tab boxes carry indices 1 to 7.
            page_t* p = insert<page_t>(400, 16, 1000, 560, "tabpage_" + std::to_string(i));
            p->Text = "Step " + std::to_string(i);
        }
    }
};

// The radio inside this user object is expected to keep its checked state whatever happens to the
// window's own radios, so it forms a group of its own.
struct uo_side_t : rt::UserObject {
    rt::RadioButton* rb_g = nullptr;
    uo_side_t() : rt::UserObject("uo_side") {}
    void create() override { rb_g = insert<rt::RadioButton>(20, 20, 300, 64, "rb_g"); }
};

struct w_standard : rt::Window {
    tab_wrap_t* tab_wrap = nullptr;
    rt::GroupBox* gb_1 = nullptr;
    rt::RadioButton *rb_a = nullptr, *rb_b = nullptr;
    rt::GroupBox* gb_2 = nullptr;
    rt::RadioButton *rb_c = nullptr, *rb_d = nullptr;
    rt::RadioButton *rb_e = nullptr, *rb_f = nullptr;
    uo_side_t* uo_side = nullptr;
    rt::Picture* p_stock = nullptr;
    rt::Picture* p_unknown = nullptr;
    w_standard() : rt::Window("w_standard")
    {
        Width = 3200;
        Height = 2000;
        // White background: the unknown picture's area must show only this colour, and the stock
        // picture's see-through parts show it too.
        BackColor = 0x00FFFFFF;
    }
    void create() override
    {
        tab_wrap = insert<tab_wrap_t>(0, 0, 1500, 600);
        // Radios are created before the boxes that frame them: only the
        // rectangles decide the groups.
        rb_a = insert<rt::RadioButton>(1620, 60, 300, 64, "rb_a");
        rb_b = insert<rt::RadioButton>(1620, 140, 300, 64, "rb_b");
        // gb_1 spans 1600..2000 by 0..240, enclosing rb_a (top 60) and rb_b (top 140, bottom 204).
        // rb_e and rb_f at top 300 lie below both boxes, so those two form one group without a
        // box.
        gb_1 = insert<rt::GroupBox>(1600, 0, 400, 240, "gb_1");
        gb_2 = insert<rt::GroupBox>(2100, 0, 400, 240, "gb_2");
        rb_c = insert<rt::RadioButton>(2120, 60, 300, 64, "rb_c");
        rb_d = insert<rt::RadioButton>(2120, 140, 300, 64, "rb_d");
        rb_e = insert<rt::RadioButton>(1600, 300, 300, 64, "rb_e");
        rb_f = insert<rt::RadioButton>(2100, 300, 300, 64, "rb_f");
        uo_side = insert<uo_side_t>(1600, 400, 500, 200);
        for (rt::RadioButton* rb : {rb_a, rb_b, rb_c, rb_d, rb_e, rb_f})
            rb->Text = rb->ClassName();
        p_stock = insert<rt::Picture>(1600, 700, 320, 160, "p_stock");
        // Names ending in "!" are looked up as stock pictures. p_unknown names one that the test
        // expects to draw nothing.
        p_stock->PictureName = "ScriptYes!";
        p_unknown = insert<rt::Picture>(2100, 700, 320, 160, "p_unknown");
        p_unknown->PictureName = "NoSuchPicture!";
    }
};
w_standard* w_standard_var = nullptr;

// Each test gets a freshly opened window, which is closed and settled afterwards. Open sets
// w_standard_var, which is then copied into w.
class StandardControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::Open(w_standard_var);
        w = w_standard_var;
    }
    void TearDown() override
    {
        rt::Close(w);
        uitest::settle();
    }
    w_standard* w = nullptr;
};

// Each tab's column counted from the pages outwards (0: next to them).
std::vector<int> columns(const rt::Tab& tab)
{
    // Left edges are collected once each. They are sorted descending because the tabs sit on the
    // left, so the rightmost column touches the pages. For example, lefts 200, 100, 0 give columns
    // 0, 1, 2.
    auto boxes = tab.layoutTabs();
    std::vector<int> lefts;
    for (const auto& b : boxes)
        if (std::find(lefts.begin(), lefts.end(), b.rect.left()) == lefts.end())
            lefts.push_back(b.rect.left());
    std::sort(lefts.rbegin(), lefts.rend());
    std::vector<int> col;
    for (const auto& b : boxes)
        col.push_back(int(std::find(lefts.begin(), lefts.end(), b.rect.left()) - lefts.begin()));
    return col;
}

TEST_F(StandardControls, WrappedLeftTabsBringTheSelectedColumnNextToThePage)
{
    tab_wrap_t& tab = *w->tab_wrap;
    auto boxes = tab.layoutTabs();
    ASSERT_EQ(boxes.size(), 7u);
    // The strip is the child widget under the first tab. Clicks are sent to it, and its width is
    // where column 0 must end.
    QWidget* strip = tab.widget()->childAt(boxes[0].rect.center());
    ASSERT_NE(strip, nullptr);
    // The tabs fill the columns in index order, all of one length, the
    // first column (the selected tab's) next to the pages.
    std::vector<int> row = columns(tab);
    // Tabs fill the columns in index order, so the last tab's column plus one is the column count.
    // Seven tabs are expected to need at least three.
    const int rows = row.back() + 1;
    ASSERT_GE(rows, 3);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(boxes[0].rect.right(), strip->width() - 1);
    for (size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(boxes[i].index, rt::Integer(i + 1));
        EXPECT_EQ(boxes[i].rect.height(), boxes[0].rect.height()) << i;
        EXPECT_TRUE(row[i] == row[i - 1] || row[i] == row[i - 1] + 1) << i;
        // A tab that continues its column starts right under the previous one. A tab that opens a
        // new column starts at y = 2.
        int top = row[i] == row[i - 1] ? boxes[i - 1].rect.bottom() + 1 : 2;
        EXPECT_EQ(boxes[i].rect.top(), top) << i;
    }
    // Selecting a tab brings its column next to the pages; the others keep
    // their cyclic order outwards. Clicks hit the moved tabs.
    auto expectRotated = [&](int selectedRow) {
        std::vector<int> now = columns(tab);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(now[i], (row[i] - selectedRow + rows) % rows) << "tab " << i + 1;
    };
    // The first tab of column 1. Tab indices are 1-based, so clicking it should select tab inner +
    // 1.
    const size_t inner = size_t(std::find(row.begin(), row.end(), 1) - row.begin());
    uitest::click(strip, boxes[inner].rect.center());
    EXPECT_EQ(size_t(tab.SelectedTab), inner + 1);
    expectRotated(1);
    // SelectTab returns 1 on success. The rotation is by tab 7's original column, row[6].
    EXPECT_EQ(tab.SelectTab(7), 1);
    expectRotated(row[6]);
    // The tabs have moved, so the layout is fetched again before clicking. Selecting tab 2, which
    // sits in column 0 of the original layout, brings the original order back.
    auto moved = tab.layoutTabs();
    uitest::click(strip, moved[1].rect.center());
    EXPECT_EQ(rt::Integer(tab.SelectedTab), 2);
    expectRotated(0);
}

TEST_F(StandardControls, WrappedRowsStretchUnlessRaggedAndOneRowWithoutMultiLine)
{
    tab_wrap_t& tab = *w->tab_wrap;
    auto boxes = tab.layoutTabs();
    std::vector<int> row = columns(tab);
    const int natural = boxes[0].rect.height();
    // The length a column may fill along the strip, with 4 pixels kept free at the ends.
    const int along = tab.widget()->childAt(boxes[0].rect.center())->height() - 4;
    ASSERT_LT(boxes[6].rect.bottom(), along); // the last column is short

    tab.RaggedRight = false;
    boxes = tab.layoutTabs();
    for (size_t i = 0; i < 7; ++i) {
        // A column ends at the last tab, or where the next tab starts another column. Without
        // ragged rows every column is stretched to end at along + 1.
        if (i == 6 || row[i + 1] != row[i]) {
            EXPECT_EQ(boxes[i].rect.bottom(), along + 1) << "column ends at tab " << i + 1;
        }
    }
    // With top 2 and bottom along + 1, this height means tab 7 spans its whole column.
    EXPECT_EQ(boxes[6].rect.height(), along);

    // Without MultiLine all tabs share one column and keep their natural height.
    tab.MultiLine = false;
    boxes = tab.layoutTabs();
    for (const auto& box : boxes) {
        EXPECT_EQ(box.rect.left(), boxes[0].rect.left());
        EXPECT_EQ(box.rect.height(), natural);
    }
}

TEST_F(StandardControls, RadioGroupsFollowTheGroupBoxesAroundThem)
{
    struct Case {
        rt::RadioButton* checked;
        bool byClick;
        // Cases run in order and build on each other. Each one checks one radio, by property or by
        // click, then compares all seven states.
        std::vector<bool> expected; // a, b, c, d, e, f, g
    };
    rt::RadioButton* rb_g = w->uo_side->rb_g;
    const std::vector<Case> cases = {
        {w->rb_a, false, {1, 0, 0, 0, 0, 0, 0}},
        {w->rb_c, false, {1, 0, 1, 0, 0, 0, 0}},
        {w->rb_e, false, {1, 0, 1, 0, 1, 0, 0}},
        {rb_g, false, {1, 0, 1, 0, 1, 0, 1}},
        {w->rb_b, false, {0, 1, 1, 0, 1, 0, 1}},
        {w->rb_d, true, {0, 1, 0, 1, 1, 0, 1}},
        {w->rb_f, true, {0, 1, 0, 1, 0, 1, 1}},
        // A click on a checked button keeps it checked.
        {w->rb_f, true, {0, 1, 0, 1, 0, 1, 1}},
        {w->rb_a, true, {1, 0, 0, 1, 0, 1, 1}},
    };
    // Groups are decided by which group box's rectangle holds the radio, not by creation order.
    // rb_e lies in none.
    EXPECT_EQ(w->rb_a->groupBox(), w->gb_1);
    EXPECT_EQ(w->rb_d->groupBox(), w->gb_2);
    EXPECT_EQ(w->rb_e->groupBox(), nullptr);
    std::vector<rt::RadioButton*> all = {w->rb_a, w->rb_b, w->rb_c, w->rb_d, w->rb_e, w->rb_f, rb_g};
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        if (c.byClick) {
            QWidget* b = c.checked->widget();
            // The click lands near the left edge, vertically centred, so it falls on the button
            // itself.
            uitest::click(b, QPoint(6, b->height() / 2));
        } else {
            c.checked->Checked = true;
        }
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(bool(all[i]->Checked), c.expected[i]) << "case " << k << " button " << i;
            // The Qt button's own state must agree with the Checked property after either way of
            // checking.
            EXPECT_EQ(static_cast<QAbstractButton*>(all[i]->widget())->isChecked(), c.expected[i])
                << "case " << k << " button " << i;
        }
    }
}

TEST_F(StandardControls, StockPicturesComeFromTheRuntimeModule)
{
    QImage shot = w->widget()->grab().toImage();
    auto inside = [&](rt::Picture* p) {
        QRect r = p->widget()->geometry();
        // The picture's area is cut out of the whole window's grab, so the see-through parts show
        // the window behind.
        return shot.copy(r);
    };
    QImage stock = inside(w->p_stock);
    int coloured = 0, silver = 0;
    for (int y = 0; y < stock.height(); ++y)
        for (int x = 0; x < stock.width(); ++x) {
            QColor c = stock.pixelColor(x, y);
            coloured += c == QColor(32, 160, 64);
            silver += c == QColor(192, 192, 192);
        }
    // At least a quarter of the area must be the module's colour, and no silver pixel may remain.
    EXPECT_GT(coloured, stock.width() * stock.height() / 4);
    EXPECT_EQ(silver, 0); // the module's background colour is see-through
    QImage unknown = inside(w->p_unknown);
    for (int y = 0; y < unknown.height(); ++y)
        for (int x = 0; x < unknown.width(); ++x)
            ASSERT_EQ(unknown.pixelColor(x, y), QColor(255, 255, 255)) << x << "," << y;

    // Stock icons too, by name in any letter case; names the module lacks
    // give nothing.
    EXPECT_FALSE(rt::ui::loadPicture("information!").isNull());
    EXPECT_FALSE(rt::ui::loadPicture("Save!", 0x00C0C0C0).isNull());
    // A name the module lacks yields a null picture instead of a fallback.
    EXPECT_TRUE(rt::ui::loadPicture("Custom999!").isNull());
}

} // namespace
