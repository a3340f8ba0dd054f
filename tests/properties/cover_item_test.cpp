// Reading a cover item into its record and writing values back: what the
// writer puts into the cover the reader finds again, the two ways of reading
// the frame colours and the pictures, and a layout without the pictures.
#include <QImage>

#include "core/numbers.h"
#include "properties/cover_item.h"
#include "properties_fixture.h"

namespace {

using cover_item::frames;
using cover_item::pictures;

class CoverItem : public PropertiesTest {};

TEST_F(CoverItem, WhatIsWrittenIsReadBackFromTheSamePlaces)
{
    mkdir("pics");
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(QString::fromStdString(host("pics/front.jpg")), "JPG"));

    cover_item::values v;
    v.border = 5;
    v.alignment = 2;
    v.front_picture = "D:\\pics\\front.jpg";
    v.back_picture = "";
    v.front_background = 0x00336699;
    v.back_background = 0x000000FF;
    v.front_frame = 0x00FF0000;
    v.back_frame = 0x0000FF00;
    v.font_face = "Courier New";
    v.font_height = "-12";
    v.font_underline = rt::to::String(true);
    v.font_italic = rt::to::String(false);
    v.text_color = "8388608";
    v.text = "Side A\r\nSide B";
    v.x = "120";
    v.y = "-40";
    v.width = "900";
    v.height = "300";
    v.resizable = false;
    v.movable = true;
    cover_item::write(*cover, "item_right", v);

    ob_dw_properties item;
    item.lblboxpic = true; // not the cover's: left as it is
    cover_item::read(*cover, "item_right", item, frames::rectangles, pictures::described);
    ob_dw_properties expected;
    expected.liborder = 5;
    expected.lialignment = 2;
    expected.lblboxpic = true;
    expected.lspicfront = "D:\\pics\\front.jpg";
    expected.lspicback = "";
    expected.lllbackcolor = 0x00336699;
    expected.llrbackcolor = 0x000000FF;
    expected.lltxtcolor = 0x00FF0000;
    expected.llframecolor = 0x0000FF00;
    expected.lsfontfacename = "Courier New";
    expected.lbfontunderline = true;
    expected.lbfontitalic = false;
    expected.llfontheight = -12;
    expected.llfontrgbcolor = 8388608;
    expected.llx = 120;
    expected.lly = -40;
    expected.llwidth = 900;
    expected.llheight = 300;
    expected.lbresizable = false;
    expected.lbmoveable = true;
    EXPECT_EQ(item, expected);
    EXPECT_EQ(cover->GetItemString(1, "item_right"), v.text);
    // Only the named item took the values.
    EXPECT_EQ(cover->Describe("item_left.x item_left.Font.Face"), "32\nArial");

    // The designer's way of reading: the same pictures, the frame colours
    // from the item, which a column does not have.
    ob_dw_properties snapshot;
    cover_item::read(*cover, "item_right", snapshot, frames::item, pictures::property);
    expected.lblboxpic = false;
    expected.lltxtcolor = 0;
    expected.llframecolor = 0;
    EXPECT_EQ(snapshot, expected);
}

TEST_F(CoverItem, ALayoutWithoutThePicturesEndsTheDesignersReadThereAndGivesTheDialogNoFiles)
{
    write("bare.rvr", "tavrel-report 1\n"
                      "report name=bare presentation=freeform\n"
                      "band detail height=400\n"
                      "column name=title_left type=char(100) dbname=title_left\n"
                      "object column name=title_left band=detail x=70 y=90 width=800 height=120 id=1 "
                      "font.face=\"Arial\" font.height=-10 alignment=1 border=6 moveable=1 resizeable=0\n"
                      "end\n");
    cover->DataObject = "D:\\bare.rvr";
    ASSERT_EQ(cover->view().loadStatus(), rt::LoadStatus::Loaded) << cover->view().loadError();

    // A record that still holds an earlier item.
    ob_dw_properties earlier;
    earlier.lspicfront = "D:\\old.jpg";
    earlier.llx = 777;
    earlier.lsfontfacename = "Old Face";
    earlier.lbfontitalic = true;

    struct Case {
        pictures way;
        bool stops;
    };
    for (const Case& c : {Case{pictures::property, true}, Case{pictures::described, false}}) {
        SCOPED_TRACE(c.stops ? "property" : "described");
        ob_dw_properties item = earlier;
        if (c.stops) {
            EXPECT_THROW(cover_item::read(*cover, "title_left", item, frames::item, c.way), rt::RuntimeError);
            // Border and alignment were read before the pictures; nothing after them.
            ob_dw_properties expected = earlier;
            expected.liborder = 6;
            expected.lialignment = 1;
            EXPECT_EQ(item, expected);
        } else {
            cover_item::read(*cover, "title_left", item, frames::rectangles, c.way);
            EXPECT_EQ(item.lspicfront, "");
            EXPECT_EQ(item.lspicback, "");
            EXPECT_EQ(item.lltxtcolor, 0); // no colour rectangles either
            EXPECT_EQ(item.llx, 70);
            EXPECT_EQ(item.llfontheight, -10);
            EXPECT_EQ(item.lsfontfacename, "Arial");
            EXPECT_FALSE(item.lbfontitalic);
            EXPECT_FALSE(item.lbresizable);
            EXPECT_TRUE(item.lbmoveable);
        }
    }
}

} // namespace
