// The report model without a widget: the cover layouts, Describe/Modify,
// the object property chain, rows and Find.
#include <gtest/gtest.h>

#include "report_support.h"

#include <QFile>
#include <QTemporaryDir>

#include "report/report.h"

using rt::ReportView;

namespace {

// Where one named object of a layout is expected to lie, in layout units, checked against
// Describe's four answers x, y, width and height.
struct Geometry {
    const char* object;
    int x, y, width, height;
};

} // namespace

// Each built-in cover layout loads with no rows, and its six text columns share one set of border,
// font and flag values.
TEST(ReportLayouts, CoverLayoutsLoadWithTheirValues)
{
    // These names are given to setDataObject as they are, with no path or file extension.
    for (const char* name : {"d_12cm", "d_12cm_dvd", "d_8cm"}) {
        SCOPED_TRACE(name);
        ReportView v;
        v.setDataObject(name);
        // ASSERT stops this layout's checks when loading fails, so none of the Describe calls
        // below runs on an empty view.
        ASSERT_EQ(v.loadStatus(), rt::LoadStatus::Loaded) << v.loadError();
        EXPECT_EQ(v.RowCount(), 0);
        for (const char* col : {"title_left", "title_right", "item_left", "item_right", "mask_left", "mask_right"}) {
            std::string c = col;
            EXPECT_EQ(v.Describe(c + ".Border"), "2");
            EXPECT_EQ(v.Describe(c + ".alignment"), "0");
            EXPECT_EQ(v.Describe(c + ".color"), "0");
            EXPECT_EQ(v.Describe(c + ".Font.Face"), "Arial");
            EXPECT_EQ(v.Describe(c + ".Font.height"), "-9");
            EXPECT_EQ(v.Describe(c + ".moveable"), "1");
            EXPECT_EQ(v.Describe(c + ".resizeable"), "1");
            EXPECT_EQ(v.Describe(c + ".type"), "column");
            // The same background colour holds for all six columns of all three layouts.
            EXPECT_EQ(v.Describe(c + ".background.color"), "553648127");
        }
        EXPECT_EQ(v.Describe("t_left.background.color"), "16777215");
        EXPECT_EQ(v.Describe("t_left.Font.Face"), "宋体");
        EXPECT_EQ(v.Describe("t_left.font.charset"), "134");
        EXPECT_EQ(v.Describe("t_left.band"), "background");
        EXPECT_EQ(v.Describe("pic_face.Border"), "2");
        EXPECT_EQ(v.Describe("pic_face.moveable"), "0");
        EXPECT_EQ(v.Describe("ReportView.Color"), "33554431");
        // Several space-separated paths in one Describe call are answered in order, one per line,
        // so left and top margins come back as "110\n96".
        EXPECT_EQ(v.Describe("ReportView.Print.Margin.Left ReportView.Print.Margin.Top"), "110\n96");
        // The seventh column has no object but is part of the row.
        EXPECT_EQ(v.Describe("center.dbname"), "center");
        EXPECT_EQ(v.Describe("ReportView.Column.Count"), "7");
        // Only the DVD layout has the rectangle r_middle; in the others Describe answers "!" for
        // that unknown object.
        EXPECT_EQ(v.Describe("r_middle.type"), std::string(name) == "d_12cm_dvd" ? "rectangle" : "!");
        EXPECT_EQ(v.Describe("title_left.font.family"), "0");
        // Here d_8cm differs from the two 12 cm layouts, while title_left and title_right keep the
        // same family in all three.
        EXPECT_EQ(v.Describe("mask_left.font.family"), std::string(name) == "d_8cm" ? "0" : "2");
        EXPECT_EQ(v.Describe("title_right.font.family"), "2");
    }
}

TEST(ReportLayouts, GeometryOfEachLayout)
{
    // A few sampled objects per layout stand for the whole geometry; r_middle and the colour bands
    // appear only where they exist.
    const std::pair<const char*, std::vector<Geometry>> cases[] = {
        {"d_12cm", {{"pic_back", 2071, 4, 2057, 1808}, {"item_left", 32, 184, 2011, 1428}, {"t_right", 2062, 2080, 2016, 64}}},
        {"d_12cm_dvd", {{"mask_right", 2610, 2684, 2277, 160}, {"r_middle", 2345, 0, 233, 2868}, {"t_left", 32, 3116, 2322, 64}}},
        {"d_8cm", {{"pic_back", 1445, 4, 1431, 1244}, {"title_right", 1458, 16, 1403, 132}, {"t_right", 1568, 1524, 1554, 64}}},
    };
    for (const auto& [name, objects] : cases) {
        ReportView v;
        v.setDataObject(name);
        for (const Geometry& g : objects) {
            std::string o = g.object;
            // All four attributes are read in one call and compared as one joined string; the
            // message names the layout and object that failed.
            EXPECT_EQ(v.Describe(o + ".x " + o + ".y " + o + ".width " + o + ".height"),
                      std::to_string(g.x) + "\n" + std::to_string(g.y) + "\n" + std::to_string(g.width) + "\n"
                          + std::to_string(g.height))
                << name << " " << o;
        }
    }
    ReportView dvd;
    dvd.setDataObject("d_12cm_dvd");
    // The detail band is exactly as tall as r_middle, which starts at y 0 in the table above.
    EXPECT_EQ(dvd.Describe("ReportView.Detail.Height"), "2868");
    EXPECT_EQ(dvd.Describe("r_middle.pen.width r_middle.brush.color"), "5\n1073741824");
}

// Describe marks errors with "!", both before any layout is loaded and for an unknown object or
// attribute; "?" means a known attribute without a value. Names match whatever their case.
TEST(ReportDescribe, UnknownObjectAttributeAndUnsetValue)
{
    ReportView v;
    EXPECT_EQ(v.Describe("title_left.x"), "!"); // nothing loaded
    v.setDataObject("d_12cm");
    EXPECT_EQ(v.Describe("nothing.x"), "!");
    EXPECT_EQ(v.Describe("title_left.nothing"), "!");
    EXPECT_EQ(v.Describe("title_left.textcolor"), "!");
    EXPECT_EQ(v.Describe("pic_face.Filename"), "?");
    EXPECT_EQ(v.Describe("TITLE_LEFT.FONT.FACE"), "Arial");
}

// All cases run on one view, each Modify is read back at once, and Modify answers "" when the
// whole statement applied.
TEST(ReportModify, RoundTripsEveryKindOfAttribute)
{
    ReportView v;
    v.setDataObject("d_12cm_dvd");
    struct Case {
        const char* modify;
        const char* describe;
        const char* answer;
    } cases[] = {
        {"title_left.Border = '5'", "title_left.border", "5"},
        {"title_left.alignment = '2'", "title_left.alignment", "2"},
        {"title_left.x = 500 title_left.y=600", "title_left.x title_left.y", "500\n600"},
        {"title_left.Font.Face = '@宋体'", "title_left.font.face", "@宋体"},
        {"title_left.Font.height = -12", "title_left.font.height", "-12"},
        {"title_left.Font.italic=TRUE", "title_left.font.italic", "1"},
        {"title_left.Font.underline=yes", "title_left.font.underline", "1"},
        {"title_left.Font.underline=No", "title_left.font.underline", "0"},
        {"title_left.resizeable = false", "title_left.resizeable", "0"},
        {"title_left.Escapement = 2700", "title_left.escapement", "2700"},
        {"title_left.Font.Escapement = 2700", "title_left.font.escapement", "2700"},
        {"t_left.background.color = 255", "t_left.background.color", "255"},
        {"t_right.border.color = 16711680", "t_right.border.color", "16711680"},
        {"t_left.visible = False", "t_left.visible", "0"},
        {"pic_face.Filename=''", "pic_face.filename", "?"},
        {"r_middle.pen.width=7", "r_middle.pen.width", "7"},
        {"ReportView.Zoom=150", "ReportView.Zoom", "150"},
    };
    for (const Case& c : cases) {
        // Order matters: underline is set by "yes" and then cleared by "No", so the second case
        // reads back 0.
        EXPECT_EQ(v.Modify(c.modify), "") << c.modify;
        EXPECT_EQ(v.Describe(c.describe), c.answer) << c.modify;
    }
    // Quoted paths: quotes and the escape character reach the attribute unchanged.
    for (std::string path : {std::string("C:\\Pics\\a.jpg"), std::string("C:\\it's \"here\"\\x~1.jpg"),
                             std::string("C:\\中文\\封面.bmp")}) {
        EXPECT_EQ(v.Modify("pic_face.Filename=" + rt::report::quoteValue(path)), "");
        EXPECT_EQ(v.Describe("pic_face.Filename"), path);
    }
}

// Every bad statement must return a non-empty message and leave the loaded position of title_left,
// 32 and 28, as it was.
TEST(ReportModify, AFailingAssignmentChangesNothing)
{
    ReportView v;
    v.setDataObject("d_12cm");
    const char* bad[] = {
        "title_left.x = 10 title_left.y = abc",  // second value no number
        "title_left.x = 10 nothing.y = 1",       // unknown object
        "title_left.x = 10 title_left.bogus = 1", // unknown attribute
        "title_left.border = 9",                 // out of range
        "title_left.visible = maybe",
        ".Escapement = 2700",                    // no object name (Char Vertical before any click)
        "title_left.x",                          // no value
        "title_left.text = 'unterminated",
        "title_left.type = text",                // read-only
        "ReportView.Zoom = 20",
        "",
    };
    for (const char* e : bad) {
        EXPECT_NE(v.Modify(e), "") << e;
        // Checking after each statement shows that the valid first half "title_left.x = 10" of a
        // failing pair is not kept either.
        EXPECT_EQ(v.Describe("title_left.x title_left.y"), "32\n28") << e;
    }
}

// The Object chain takes plain C++ values without quoting and reports failures as RuntimeError
// instead of "!" strings.
TEST(ReportObjectChain, TypedAccessAndRuntimeErrors)
{
    ReportView v;
    v.setDataObject("d_12cm");
    v.Object("pic_face")["visible"] = true;
    v.Object("t_left")["visible"] = false;
    EXPECT_EQ(v.Describe("t_left.visible"), "0");
    v.Object("pic_back")["filename"] = "C:\\a'b~c.jpg"; // no quoting through the chain
    EXPECT_EQ(std::string(v.Object("pic_back")["filename"]), "C:\\a'b~c.jpg");
    // Through the chain an unset file name reads as the empty string, whereas Describe would
    // answer "?".
    EXPECT_EQ(std::string(v.Object("pic_face")["filename"]), ""); // the empty file name, not "?"
    // Preview settings written through the chain are read back through the view's own typed
    // accessors.
    v.Object("ReportView")["Print.Preview"] = "Yes";
    v.Object("ReportView")["Print.Preview.Rulers"] = "yes";
    v.Object("ReportView")["Print.Preview.Zoom"] = 250;
    EXPECT_TRUE(v.preview());
    EXPECT_TRUE(v.previewRulers());
    EXPECT_EQ(v.previewZoom(), 250);
    EXPECT_EQ(v.Object("title_left")["x"].asLong(), 32);
    // An unknown object throws at Object(), an unknown attribute only when get() reads it, and a
    // non-number value for x throws when assigned.
    EXPECT_THROW(v.Object("nothing"), rt::RuntimeError);
    EXPECT_THROW(v.Object("title_left")["bogus"].get(), rt::RuntimeError);
    EXPECT_THROW(v.Object("title_left")["x"] = "abc", rt::RuntimeError);
}

// InsertRow(0) appends and returns the new row's number; InsertRow(n) inserts before row n. Trace:
// rows 1 and 2 are appended, then a row goes in before 1, so the count is 3.
TEST(ReportData, RowsCellsAndFind)
{
    ReportView v;
    EXPECT_EQ(v.InsertRow(0), -1); // no definition
    v.setDataObject("d_12cm");
    EXPECT_EQ(v.InsertRow(0), 1);
    EXPECT_EQ(v.InsertRow(0), 2);
    EXPECT_EQ(v.InsertRow(1), 1); // before row 1
    EXPECT_EQ(v.RowCount(), 3);
    // GetItem takes the column by number; column 1 is title_left, as the SetItem by name on the
    // next line shows.
    EXPECT_TRUE(v.GetItem(1, 1).IsNull()); // never set: null
    EXPECT_EQ(v.SetItem(2, "title_left", ""), 1);
    EXPECT_FALSE(v.GetItem(2, 1).IsNull());
    EXPECT_EQ(v.SetItem(3, "title_left", "it's \"x\""), 1);
    // Column 7 is the object-less "center" column, so it can be set by number and read by name.
    EXPECT_EQ(v.SetItem(3, 7, "c"), 1);
    EXPECT_EQ(v.GetItemString(3, "center"), "c");
    // A row past the count (4 of 3) or an unknown column makes SetItem return -1.
    EXPECT_EQ(v.SetItem(4, "title_left", "x"), -1);
    EXPECT_EQ(v.SetItem(1, "nothing", "x"), -1);
    // Find returns the first matching row in the range, 0 when none matches and -1 for an
    // expression naming an unknown column. The quotes inside the value need no escaping.
    EXPECT_EQ(v.Find("title_left = 'it's \"x\"'", 1, v.RowCount()), 3);
    EXPECT_EQ(v.Find("title_left", "it's \"x\"", 1, 3), 3);
    EXPECT_EQ(v.Find("title_left = ''", 1, 3), 2); // "" is not null
    // "or" is not parsed: everything after the first = counts as one literal value, so no row
    // matches.
    EXPECT_EQ(v.Find("title_left = 'x' or title_left = 'it'", 1, 3), 0); // taken literally
    EXPECT_EQ(v.Find("title_left = 'zzz'", 1, 3), 0);
    EXPECT_EQ(v.Find("bogus = 'x'", 1, 3), -1);
    // DeleteRow and Reset return 1 on success; Reset removes every row.
    EXPECT_EQ(v.DeleteRow(1), 1);
    EXPECT_EQ(v.RowCount(), 2);
    EXPECT_EQ(v.Reset(), 1);
    EXPECT_EQ(v.RowCount(), 0);
}

// A ReportStore loads a definition whose rows are embedded in the text, and a "~" in a row leaves
// that cell null.
TEST(ReportData, ReportStoreFindsInEmbeddedRows)
{
    QTemporaryDir dir;
    const std::string definition = reporttest::writeDefinition(
        dir, "d_stock.rvd",
        "tavrel-report 1\nreport name=d_stock\nband detail height=60\n"
            "column name=stockbitmap type=char(40)\ncolumn name=bitmapid type=char(10)\n"
            "rows 3\nrow \"AddWatch!\" \"1001\"\nrow \"Arrow!\" ~\nrow \"it's!\" \"7\"\nend\n");
    rt::ReportStore store;
    store.setDataObject(definition);
    ASSERT_EQ(store.RowCount(), 3);
    EXPECT_EQ(store.Find("stockbitmap ='Arrow!'", 1, store.RowCount()), 2);
    EXPECT_EQ(store.GetItemString(1, "bitmapid"), "1001");
    // view() gives the store's ReportView, where the cell written as "~" in row 2, column 2 reads
    // back as null.
    EXPECT_TRUE(store.view().GetItem(2, 2).IsNull());
    EXPECT_EQ(store.Find("stockbitmap ='it's!'", 1, store.RowCount()), 3);
    EXPECT_EQ(store.Find("stockbitmap ='Nothing!'", 1, store.RowCount()), 0);
}
