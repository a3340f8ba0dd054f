// The report control on the offscreen platform: clicks and hit testing at
// two zooms, typing into columns, moving and sizing, preview and rulers.
#include <gtest/gtest.h>

#include "report_support.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>

#include <functional>

#include "report/cell_editor.h"
#include "report/print.h"
#include "report/render.h"
#include "report/text_layout.h"
#include "report/widget.h"
#include "support/shots.h"

using rt::ReportWidget;

namespace {

struct Click {
    rt::Long x, y, row;
    rt::Dwo dwo;
};

void mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void key(QWidget* target, int code, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// Units to widget pixels at a zoom, computed here independently of the widget.
QPoint pixel(double ux, double uy, int zoom)
{
    return QPoint(int(ux * 7.0 / 32.0 * zoom / 100.0), int(uy / 4.0 * zoom / 100.0));
}

struct Control : ::testing::Test {
    ReportWidget w;
    std::vector<Click> clicks, doubles;
    std::vector<std::pair<std::string, std::string>> changes; // column, data
    void SetUp() override
    {
        w.resize(1200, 900);
        w.show();
        w.view().setDataObject("d_12cm_dvd");
        w.view().InsertRow(0);
        w.onClicked = [this](rt::Long x, rt::Long y, rt::Long row, const rt::Dwo& dwo) {
            clicks.push_back({x, y, row, dwo});
            return 0;
        };
        w.onDoubleClicked = [this](rt::Long x, rt::Long y, rt::Long row, const rt::Dwo& dwo) {
            doubles.push_back({x, y, row, dwo});
            return 0;
        };
        w.onItemChanged = [this](rt::Long, const rt::Dwo& dwo, const rt::String& data) {
            changes.emplace_back(dwo.name, data);
            return 0;
        };
    }
    void click(QPoint p)
    {
        mouse(w.viewport(), QEvent::MouseButtonPress, p);
        mouse(w.viewport(), QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    // A 400 x 300 control showing a grid of 100 empty rows, 25 pixels high,
    // under 15 pixels of column headers; its one column can be edited.
    void loadHeaderedGrid(const QTemporaryDir& dir)
    {
        const std::string definition = reporttest::writeDefinition(
            dir, "g.rvd",
            "tavrel-report 1\nreport name=g presentation=grid\nband header height=60\nband detail height=100\n"
            "column name=a type=char(10)\nobject text name=a_t band=header x=0 y=0 width=400 height=60 text=\"A\"\n"
            "object column name=a band=detail x=0 y=0 width=400 height=90 id=1 taborder=10\nend\n");
        w.resize(400, 300);
        w.view().setDataObject(definition);
        for (int i = 0; i < 100; ++i)
            w.view().InsertRow(0);
    }
    void drag(QPoint from, QPoint to)
    {
        mouse(w.viewport(), QEvent::MouseButtonPress, from);
        mouse(w.viewport(), QEvent::MouseMove, from + (to - from) / 2);
        mouse(w.viewport(), QEvent::MouseMove, to);
        mouse(w.viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

} // namespace

TEST_F(Control, ClicksReportTheTopmostObjectAtTwoZooms)
{
    for (int zoom : {100, 250}) {
        SCOPED_TRACE(zoom);
        ASSERT_EQ(w.view().Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
        clicks.clear();
        click(pixel(300, 90, zoom));   // title_left over pic_face
        click(pixel(20, 1000, zoom));  // pic_face beside the columns
        click(pixel(2400, 1000, zoom)); // the spine
        ASSERT_EQ(clicks.size(), 3u);
        EXPECT_EQ(clicks[0].dwo.name, "title_left");
        EXPECT_EQ(clicks[0].dwo.type, "column");
        EXPECT_EQ(clicks[0].row, 1);
        EXPECT_EQ(clicks[1].dwo.name, "pic_face");
        EXPECT_EQ(clicks[1].dwo.type, "picture");
        EXPECT_EQ(clicks[2].dwo.type, "rectangle");
        w.cancelEdit();
    }
    // The empty area below the band: not a column, no row, never a null dwo.
    w.view().Modify("ReportView.Zoom=100");
    clicks.clear();
    click(pixel(100, 2950, 100));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].row, 0);
    EXPECT_EQ(clicks[0].dwo.type, "background");
    EXPECT_EQ(clicks[0].dwo.name, "");
    EXPECT_FALSE(w.isEditing());
}

TEST_F(Control, TypingIntoColumnsInTabOrderRaisesItemChanged)
{
    click(pixel(300, 90, 100));
    ASSERT_TRUE(w.isEditing());
    EXPECT_EQ(w.editedColumn(), "title_left");
    w.editor()->setPlainText("My disc");
    key(w.editor(), Qt::Key_Tab);
    EXPECT_EQ(w.editedColumn(), "item_left"); // tab order 10 -> 20
    key(w.editor(), Qt::Key_A, "a");
    key(w.editor(), Qt::Key_Return, "\r");
    key(w.editor(), Qt::Key_B, "b");
    key(w.editor(), Qt::Key_Tab);
    EXPECT_EQ(w.editedColumn(), "mask_left");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(std::string("title_left"), std::string("My disc")));
    EXPECT_EQ(w.view().GetItemString(1, "title_left"), "My disc");
    EXPECT_EQ(w.view().GetItemString(1, "item_left"), "a\r\nb"); // several lines, CR LF kept
    // Program writes raise nothing.
    w.cancelEdit();
    w.view().SetItem(1, "title_left", "by program");
    EXPECT_EQ(changes.size(), 2u);
}

// The editor shows each line break the cover draws, a lone CR among them,
// and an edit keeps them all as breaks; a text left as it was stays as
// stored.
TEST_F(Control, TheEditorKeepsEveryLineBreakTheCoverDraws)
{
    const std::string stored = "Line 1\rLine 2\r\nLine 3\nLine 4";
    w.view().SetItem(1, "item_left", stored);
    click(pixel(300, 90, 100));
    key(w.editor(), Qt::Key_Tab);
    ASSERT_EQ(w.editedColumn(), "item_left");
    EXPECT_EQ(w.editor()->document()->blockCount(), 4);
    EXPECT_EQ(w.editor()->toPlainText(), "Line 1\nLine 2\nLine 3\nLine 4");
    w.cancelEdit();
    EXPECT_EQ(w.view().GetItemString(1, "item_left"), stored);

    click(pixel(300, 90, 100));
    key(w.editor(), Qt::Key_Tab);
    ASSERT_EQ(w.editedColumn(), "item_left");
    QTextCursor end = w.editor()->textCursor();
    end.movePosition(QTextCursor::End);
    w.editor()->setTextCursor(end);
    key(w.editor(), Qt::Key_X, "x");
    ASSERT_TRUE(w.acceptEdit());
    EXPECT_EQ(w.view().GetItemString(1, "item_left"), "Line 1\r\nLine 2\r\nLine 3\r\nLine 4x");
}

TEST_F(Control, RefusedValuesKeepTheOldOne)
{
    w.onItemChanged = [](rt::Long, const rt::Dwo&, const rt::String& data) { return data == "no" ? 1 : 0; };
    w.view().SetItem(1, "title_left", "old");
    click(pixel(300, 90, 100));
    w.editor()->setPlainText("no");
    EXPECT_FALSE(w.acceptEdit());
    EXPECT_EQ(w.view().GetItemString(1, "title_left"), "old");

    // A number column refuses text through itemerror, silently.
    QTemporaryDir dir;
    const std::string definition = reporttest::writeDefinition(dir, "n.rvd", reporttest::kNumberColumnGrid);
    int errors = 0;
    w.onItemError = [&](rt::Long, const rt::Dwo& dwo, const rt::String& data) {
        EXPECT_EQ(dwo.name, "filelen");
        EXPECT_EQ(data, "abc");
        ++errors;
        return 1;
    };
    w.view().setDataObject(definition);
    w.view().InsertRow(0);
    ASSERT_TRUE(w.beginEdit(1, "filelen"));
    w.editor()->setPlainText("abc");
    EXPECT_FALSE(w.acceptEdit());
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(w.view().GetItem(1, 1).IsNull());
}

// Combining marks reach the cell editor's layout bounded as they come, as
// in the multi-line edits: a run never grows past thirty, so an edit is
// never held up laying one out, nor refused for it when it ends.
TEST_F(Control, TheCellEditorKeepsToThirtyCombiningMarksInARowHoweverTheyCome)
{
    const auto acutes = [](int n) { return QString(QChar(0x0301)).repeated(n); };
    int refused = 0;
    w.onItemError = [&](rt::Long, const rt::Dwo&, const rt::String&) { return ++refused, 1; };
    struct Case {
        const char* what;
        std::function<void(QPlainTextEdit*)> act; // on the editor, its old value selected
        QString expected;
    };
    const Case cases[] = {
        {"typed one by one",
         [&](QPlainTextEdit* e) {
             key(e, Qt::Key_E, "e");
             for (int i = 0; i < 40; ++i)
                 key(e, 0, acutes(1));
         },
         "e" + acutes(30)},
        {"typed as one text", [&](QPlainTextEdit* e) { key(e, 0, "e" + acutes(5000)); }, "e" + acutes(30)},
        {"committed by an input method",
         [&](QPlainTextEdit* e) {
             QInputMethodEvent commit;
             commit.setCommitString("e" + acutes(45) + "f" + acutes(3));
             QApplication::sendEvent(e, &commit);
         },
         "e" + acutes(30) + "f" + acutes(3)},
        {"pasted",
         [&](QPlainTextEdit* e) {
             QGuiApplication::clipboard()->setText("e" + acutes(2000));
             e->paste();
         },
         "e" + acutes(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.view().SetItem(1, "title_left", "old");
        ASSERT_TRUE(w.beginEdit(1, "title_left"));
        c.act(w.editor());
        EXPECT_EQ(w.editor()->toPlainText().toStdString(), c.expected.toStdString());
        if (&c == &cases[0]) // for a person to look at
            w.grab().save(testsupport::shotPath("report_editor_marks_bounded.png"));
        EXPECT_TRUE(w.acceptEdit());
        EXPECT_EQ(w.view().GetItemString(1, "title_left"), c.expected.toStdString());
    }
    EXPECT_EQ(refused, 0);

    // A value that came with a longer run (a report file's rows) is shown
    // bounded, and stays as it was when the edit ends without a change.
    QTemporaryDir dir;
    const std::string piled = "e" + acutes(40).toStdString();
    const std::string file = "tavrel-report 1\nreport name=m presentation=grid\nband detail height=100\n"
                             "column name=c type=char(100)\n"
                             "object column name=c band=detail x=0 y=0 width=400 height=90 id=1 taborder=10\n"
                             "rows 1\nrow \"" + piled + "\"\nend\n";
    w.view().setDataObject(reporttest::writeDefinition(dir, "m.rvr", file.c_str()));
    ASSERT_EQ(w.view().GetItemString(1, "c"), piled) << w.view().loadError();
    ASSERT_TRUE(w.beginEdit(1, "c"));
    EXPECT_EQ(w.editor()->toPlainText().toStdString(), "e" + acutes(30).toStdString());
    EXPECT_TRUE(w.acceptEdit());
    EXPECT_EQ(w.view().GetItemString(1, "c"), piled);
    // Its line separators end the editor's lines, as a paste's do.
    const std::string separated = "one\xE2\x80\xA8two";
    w.view().SetItem(1, "c", separated);
    ASSERT_TRUE(w.beginEdit(1, "c"));
    EXPECT_EQ(w.editor()->document()->blockCount(), 2);
    EXPECT_TRUE(w.acceptEdit());
    EXPECT_EQ(w.view().GetItemString(1, "c"), separated);
}

TEST_F(Control, MovingAndSizingReadBackThroughDescribe)
{
    auto& v = w.view();
    // Drag title_left by 70 x -4 pixels: 320 x -16 units at 100 %.
    drag(pixel(300, 90, 100), pixel(300, 90, 100) + QPoint(70, -4));
    EXPECT_EQ(v.Describe("title_left.x title_left.y"), "352\n12");
    EXPECT_FALSE(w.isEditing()); // a drag is no click-to-edit
    // Grip the bottom-right corner of mask_left (32 + 2277, 2684 + 160) and pull.
    drag(pixel(32 + 2277, 2684 + 160, 100), pixel(32 + 2277, 2684 + 160, 100) + QPoint(-35, -10));
    EXPECT_EQ(v.Describe("mask_left.x mask_left.width mask_left.height"), "32\n2117\n120");
    // The dragged geometry goes into a report file and comes back from it.
    QTemporaryDir dir;
    std::string file = dir.filePath("moved.rvr").toStdString();
    ASSERT_EQ(v.SaveAs(file, rt::SaveAsType::ReportFile, false), 1);
    rt::ReportView reopened;
    reopened.setDataObject(file);
    EXPECT_EQ(reopened.Describe("title_left.x title_left.y mask_left.width mask_left.height"), "352\n12\n2117\n120");
    // Pictures are neither movable nor resizable.
    drag(pixel(20, 1000, 100), pixel(20, 1000, 100) + QPoint(50, 50));
    EXPECT_EQ(v.Describe("pic_face.x pic_face.y"), "9\n4");
    // Click without moving still edits the moved column.
    click(pixel(400, 90, 100));
    EXPECT_EQ(w.editedColumn(), "title_left");
    // A double click raises clicked for its first press and doubleclicked.
    w.cancelEdit();
    clicks.clear();
    mouse(w.viewport(), QEvent::MouseButtonPress, pixel(20, 1000, 100));
    mouse(w.viewport(), QEvent::MouseButtonRelease, pixel(20, 1000, 100), Qt::NoButton);
    mouse(w.viewport(), QEvent::MouseButtonDblClick, pixel(20, 1000, 100));
    EXPECT_EQ(clicks.size(), 1u);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].dwo.name, "pic_face");
}

TEST_F(Control, ZoomPreviewAndRulers)
{
    auto& v = w.view();
    w.resize(400, 300); // smaller than the cover, so that it scrolls
    int range100 = w.verticalScrollBar()->maximum() + w.viewport()->height();
    v.Modify("ReportView.Zoom=200");
    int range200 = w.verticalScrollBar()->maximum() + w.viewport()->height();
    EXPECT_NEAR(range200, 2 * range100, 2);

    v.Object("ReportView")["Print.Preview"] = "Yes";
    QImage plain = w.viewport()->grab().toImage();
    EXPECT_EQ(QColor(plain.pixel(5, 5)), QColor(128, 128, 128)); // around the paper
    EXPECT_EQ(QColor(plain.pixel(20, 20)), QColor(Qt::white));   // the paper
    v.Object("ReportView")["Print.Preview.Rulers"] = "yes";
    QImage ruled = w.viewport()->grab().toImage();
    EXPECT_EQ(QColor(ruled.pixel(5, 150)), QColor(255, 255, 225)); // the left ruler
    clicks.clear();
    click(QPoint(200, 200));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].row, 0);
    EXPECT_FALSE(w.isEditing()); // preview is not edited

    int preview100 = w.verticalScrollBar()->maximum() + w.viewport()->height();
    v.Object("ReportView")["Print.Preview.Zoom"] = 300;
    int preview300 = w.verticalScrollBar()->maximum() + w.viewport()->height();
    EXPECT_GT(preview300, 2 * preview100);
    v.Object("ReportView")["Print.Preview"] = "No";
    EXPECT_EQ(w.verticalScrollBar()->maximum() + w.viewport()->height(), range200);

    // What the control shows, printed on a PDF printer.
    QTemporaryDir dir;
    rt::setPrintDeviceFactory([&](const rt::String&) -> std::unique_ptr<QPagedPaintDevice> {
        return std::make_unique<QPdfWriter>(dir.filePath("cover.pdf"));
    });
    EXPECT_EQ(v.Print(), 1);
    rt::setPrintDeviceFactory(nullptr);
    EXPECT_GT(QFileInfo(dir.filePath("cover.pdf")).size(), 1000);
}

TEST_F(Control, RowsAddedInOneTurnAreLaidOutWhenTheLoopComesRound)
{
    QTemporaryDir dir;
    const std::string definition = reporttest::writeDefinition(
        dir, "g.rvd",
        "tavrel-report 1\nreport name=g presentation=grid\nband detail height=100\n"
        "column name=a type=char(10)\nobject column name=a band=detail x=0 y=0 width=400 height=90 id=1\nend\n");
    w.resize(400, 300);
    w.view().setDataObject(definition);
    for (int i = 0; i < 1000; ++i)
        w.view().SetItem(w.view().InsertRow(0), rt::Integer(1), "row");
    QCoreApplication::processEvents();
    EXPECT_EQ(w.verticalScrollBar()->maximum() + w.viewport()->height(), 1000 * 25);
    w.view().DeleteRow(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.verticalScrollBar()->maximum() + w.viewport()->height(), 999 * 25);
}

TEST_F(Control, ScrollToRowBringsTheRowIntoView)
{
    QTemporaryDir dir;
    loadHeaderedGrid(dir);
    EXPECT_EQ(w.verticalScrollBar()->value(), 0);
    EXPECT_EQ(w.view().ScrollToRow(80), 1);
    EXPECT_EQ(w.view().GetRow(), 80);
    // Row 80 right below the column headers, which stay at the top.
    EXPECT_EQ(w.verticalScrollBar()->value(), 15 + 79 * 25 - 15);
    clicks.clear();
    click(QPoint(10, 5));
    click(QPoint(10, 20));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].dwo.name, "a_t");
    EXPECT_EQ(clicks[1].row, 80);
    // Editing is dropped when the report goes into preview.
    ASSERT_TRUE(w.isEditing());
    w.view().Modify("ReportView.Print.Preview=yes");
    EXPECT_FALSE(w.isEditing());
}

TEST_F(Control, TheLastRowIsReachableByScrollBarAndScrollToRowAtAnyZoom)
{
    // Rows of a million units: the grid holds as many as the layout's
    // reach allows, and the last of them can be brought into view.
    QTemporaryDir dir;
    const std::string definition = reporttest::writeDefinition(
        dir, "tall.rvd",
        "tavrel-report 1\nreport name=tall presentation=grid\nband header height=60\nband detail height=1000000\n"
        "column name=a type=char(10)\nobject column name=a band=detail x=0 y=0 width=400 height=90 id=1\nend\n");
    w.resize(400, 300);
    w.view().setDataObject(definition);
    ASSERT_TRUE(w.view().hasDefinition()) << w.view().loadError();
    rt::Long last = 0;
    for (int i = 0; i < 1500 && w.view().InsertRow(0) > 0; ++i)
        ++last;
    EXPECT_EQ(last, (rt::report::kMaxLayoutUnits - 60) / 1000000);
    ASSERT_EQ(w.view().RowCount(), last);
    QCoreApplication::processEvents();

    const auto rowAt = [this](QPoint p) { return rt::report::hitTest(w.view(), w.toUnits(p)).row; };
    for (int zoom : {100, 500}) {
        SCOPED_TRACE(zoom);
        ASSERT_EQ(w.view().Modify("ReportView.zoom=" + std::to_string(zoom)), "");
        QCoreApplication::processEvents();
        const int header = int(60 / 4.0 * zoom / 100.0);
        w.verticalScrollBar()->setValue(0);
        ASSERT_EQ(w.view().ScrollToRow(last), 1);
        EXPECT_EQ(rowAt(QPoint(10, header + 2)), last);
        w.verticalScrollBar()->setValue(0);
        w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum());
        EXPECT_EQ(rowAt(QPoint(10, w.viewport()->height() - 1)), last);
    }
}

// The corner grip of the front track list dragged onto and past the list's
// other edges at several zooms: the list keeps twice the grip's size, 12
// pixels, each way at that zoom, and can be clicked, moved and sized again.
TEST_F(Control, AnItemSizedSmallStaysLargeEnoughToGripAgain)
{
    const struct {
        const char* drag;
        double acrossShare; // of the item's width, towards its left edge
        int acrossPast;     // pixels beyond that
        double downShare;
        int downPast;
    } drags[] = {
        {"onto the left edge", 1, 0, 0, 0},
        {"almost onto the left edge", 1, -4, 0, 0},
        {"past the left edge", 1, 80, 0, 0},
        {"onto the top edge", 0, 0, 1, 0},
        {"past the top edge", 0, 0, 1, 80},
        {"onto the top-left corner", 1, 0, 1, 0},
        {"far past the top-left corner", 1, 300, 1, 300},
    };
    auto& v = w.view();
    for (int zoom : {50, 100, 250, 500}) {
        const double acrossPx = 7.0 / 32.0 * zoom / 100.0, downPx = 0.25 * zoom / 100.0; // per unit
        for (const auto& d : drags) {
            SCOPED_TRACE(std::string(d.drag) + " at " + std::to_string(zoom) + " %");
            ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)
                               + " item_left.x=32 item_left.y=184 item_left.width=640 item_left.height=320"),
                      "");
            const QPoint grip = pixel(32 + 640, 184 + 320, zoom) - QPoint(2, 2);
            drag(grip, grip - QPoint(int(640 * acrossPx * d.acrossShare) + d.acrossPast,
                                     int(320 * downPx * d.downShare) + d.downPast));
            w.cancelEdit();
            const long width = std::stol(v.Describe("item_left.width"));
            const long height = std::stol(v.Describe("item_left.height"));
            // At least 12 pixels, and no more than that when it was pulled smaller.
            EXPECT_GE(width * acrossPx, 12.0);
            EXPECT_GE(height * downPx, 12.0);
            if (d.acrossShare > 0) {
                EXPECT_LT(width * acrossPx, 12.0 + acrossPx);
            } else {
                EXPECT_EQ(width, 640);
            }
            if (d.downShare > 0) {
                EXPECT_LT(height * downPx, 12.0 + downPx);
            } else {
                EXPECT_EQ(height, 320);
            }

            // Clicked inside, the item answers; dragged there, it moves.
            clicks.clear();
            const QPoint inside = pixel(32, 184, zoom) + QPoint(3, 3);
            click(inside);
            w.cancelEdit();
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].dwo.name, "item_left");
            drag(inside, inside + QPoint(40, 30));
            w.cancelEdit();
            const long x = std::stol(v.Describe("item_left.x")), y = std::stol(v.Describe("item_left.y"));
            EXPECT_NEAR(x - 32, 40 / acrossPx, 1);
            EXPECT_NEAR(y - 184, 30 / downPx, 1);
            // Its grip is still there: pulled out, the item grows again.
            const QPoint corner = pixel(double(x + width), double(y + height), zoom) - QPoint(2, 2);
            drag(corner, corner + QPoint(50, 20));
            w.cancelEdit();
            EXPECT_NEAR(std::stol(v.Describe("item_left.width")) - width, 50 / acrossPx, 1);
            EXPECT_NEAR(std::stol(v.Describe("item_left.height")) - height, 20 / downPx, 1);
        }
    }
}

// The editor of a cell, by the kind of cell: one with room for one line only
// is edited on one line, from the start of its value, without scroll bars,
// within the cell's own pixels; a taller one wraps as the report does.
TEST_F(Control, ACellIsEditedOnAsManyLinesAsItShows)
{
    const std::string longName = "02 Rain on the Window.mp3";
    const struct {
        const char* cell;
        const char* report;
        const char* column;
        std::string value;
        int zoom;
        double x, y, width, height; // the cell of row 1, in units
        bool oneLine;
    } cases[] = {
        {"a long file name", "d_fileproperties", "filename", longName, 100, 9, 68 + 4, 731, 60, true},
        {"a short file name", "d_fileproperties", "filename", "a.mp3", 100, 9, 68 + 4, 731, 60, true},
        {"a long file name at 250 %", "d_fileproperties", "filename", longName, 250, 9, 68 + 4, 731, 60, true},
        {"a description", "d_filemask", "filemask_mask",
         "Recorded live at the harbour on a rainy night, with the band's own strings and a choir of friends.\r\n"
         "Second line.",
         100, 475, 68 + 4, 919, 1076, false},
        {"a cover title with room for two lines", "d_12cm_dvd", "title_left", "Rainy Day Songs", 100, 32, 28, 2277,
         124, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        auto& v = w.view();
        v.setDataObject(c.report);
        ASSERT_EQ(v.RowCount(), 0);
        v.InsertRow(0);
        v.SetItem(1, c.column, c.value);
        ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(c.zoom)), "");
        ASSERT_TRUE(w.beginEdit(1, c.column));
        QPlainTextEdit* e = w.editor();
        QCoreApplication::processEvents();

        EXPECT_EQ(e->lineWrapMode() == QPlainTextEdit::NoWrap, c.oneLine);
        if (c.oneLine) {
            EXPECT_EQ(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        EXPECT_FALSE(e->verticalScrollBar()->isVisible());
        EXPECT_FALSE(e->horizontalScrollBar()->isVisible());
        // The whole value selected, the cursor at its start, which is in sight.
        EXPECT_EQ(e->textCursor().position(), 0);
        EXPECT_EQ(e->textCursor().selectedText().size(), QString::fromStdString(c.value).remove('\r').size());
        EXPECT_EQ(e->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(e->cursorForPosition(QPoint(1, 1)).position(), 0);

        // Within the cell: not a pixel into the cells beside or below it.
        const double s = c.zoom / 100.0;
        // A framed cell's editor lies inside the room its frame keeps, and
        // below the text down to the frame's line, where more lines may go.
        const auto& object = v.definition().objects[size_t(v.definition().findObject(c.column))];
        const QRectF box(c.x * 7.0 / 32.0 * s, c.y / 4.0 * s, c.width * 7.0 / 32.0 * s, c.height / 4.0 * s);
        const QRectF cell = box.marginsRemoved(rt::report::framePadding(object.border) * s);
        const QRect g = e->geometry();
        EXPECT_GE(g.left(), std::floor(cell.left()));
        EXPECT_GE(g.top(), std::floor(cell.top()));
        EXPECT_LE(g.left() + g.width(), std::ceil(cell.right()));
        EXPECT_LE(g.top() + g.height(),
                  std::ceil(box.bottom() - rt::report::frameLines(object.border).bottom() * std::max(1.0, s)));
        EXPECT_GT(g.width(), int(cell.width()) - 2);
        EXPECT_GT(g.height(), int(cell.height()) - 2);

        // Typing replaces the value; Enter ends a one-line edit and breaks
        // the line of a taller cell.
        key(e, Qt::Key_X, "x");
        key(e, Qt::Key_Return, "\r");
        if (c.oneLine) {
            EXPECT_FALSE(w.isEditing());
            EXPECT_EQ(v.GetItemString(1, c.column), "x");
        } else {
            ASSERT_TRUE(w.isEditing());
            EXPECT_EQ(e->toPlainText(), "x\n");
        }
        w.cancelEdit();
        v.Modify("ReportView.Zoom=100");
    }
}

// A grid's column headers stay over its rows as they scroll, and over the
// part of an open editor that went under them with its row; what is left of
// the editor below them shows when a line of its text fits there.
TEST_F(Control, TheColumnHeadersStayOverAnEditorScrolledUnderThem)
{
    QTemporaryDir dir;
    loadHeaderedGrid(dir);
    ASSERT_TRUE(w.beginEdit(2, "a")); // rows 40 to 62.5 pixels down, under 15 of headers
    QPlainTextEdit* e = w.editor();
    const int line = QFontMetrics(e->font()).height();
    ASSERT_LT(line, 22 - 5); // scrolled by 30, a line fits below the headers; by 40, none
    auto shown = [&] {
        const QRegion drawn = e->mask().isEmpty() ? QRegion(e->rect()) : e->mask();
        return drawn.translated(e->pos()) & e->geometry() & w.viewport()->rect();
    };
    for (int scrolled : {0, 10, 30, 40, 60, 100}) {
        SCOPED_TRACE(scrolled);
        w.verticalScrollBar()->setValue(scrolled);
        const QRegion visible = shown();
        const int top = 40 - scrolled;
        if (scrolled == 0) {
            EXPECT_EQ(visible.boundingRect(), e->geometry()); // nothing scrolled, all of it
        } else if (top + 22 - 15 >= line) {
            EXPECT_EQ(visible.boundingRect().top(), std::max(15, top));
        } else {
            EXPECT_TRUE(visible.isEmpty());
        }
    }
}

// The pointer over the cover at two zooms: the move pointer over an item
// that can be moved, the sizing pointer over its corner grip, the arrow
// over what cannot be dragged, and in the print preview.
TEST_F(Control, ThePointerShowsWhatAPressWouldDrag)
{
    const struct {
        const char* where;
        double x, y;      // units
        QPoint offset;    // pixels from there
        Qt::CursorShape shape;
    } points[] = {
        {"inside the front title", 300, 90, {0, 0}, Qt::SizeAllCursor},
        {"inside the front track list", 1000, 1000, {0, 0}, Qt::SizeAllCursor},
        {"on the front title's grip", 32 + 2277, 28 + 124, {-2, -2}, Qt::SizeFDiagCursor},
        {"on the track list's grip", 32 + 2277, 184 + 2476, {-5, -5}, Qt::SizeFDiagCursor},
        {"just inside the grip's reach", 32 + 2277, 184 + 2476, {-7, -7}, Qt::SizeAllCursor},
        {"on the front picture beside the texts", 20, 1000, {0, 0}, Qt::ArrowCursor},
        {"on the spine", 2400, 1000, {0, 0}, Qt::ArrowCursor},
        {"below the cover", 100, 2950, {0, 0}, Qt::ArrowCursor},
    };
    for (int zoom : {100, 250}) {
        ASSERT_EQ(w.view().Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
        w.horizontalScrollBar()->setValue(0);
        w.verticalScrollBar()->setValue(0);
        for (const auto& p : points) {
            SCOPED_TRACE(std::string(p.where) + " at " + std::to_string(zoom) + " %");
            const QPoint at = pixel(p.x, p.y, zoom) + p.offset;
            if (!w.viewport()->rect().contains(at))
                continue; // out of sight at this zoom
            mouse(w.viewport(), QEvent::MouseMove, at, Qt::NoButton);
            EXPECT_EQ(w.viewport()->cursor().shape(), p.shape);
        }
    }
    // The preview's pages are not dragged.
    w.view().Modify("ReportView.Zoom=100");
    mouse(w.viewport(), QEvent::MouseMove, pixel(300, 90, 100), Qt::NoButton);
    ASSERT_EQ(w.viewport()->cursor().shape(), Qt::SizeAllCursor);
    w.view().Modify("ReportView.Print.Preview=yes");
    mouse(w.viewport(), QEvent::MouseMove, pixel(300, 90, 100), Qt::NoButton);
    EXPECT_EQ(w.viewport()->cursor().shape(), Qt::ArrowCursor);
}

// Where items overlap, a click goes to the one seen on top there: a
// see-through item does not hide one lying inside it, whichever was drawn
// first, while a filled one does.
TEST_F(Control, AClickGoesToTheItemSeenOnTop)
{
    QTemporaryDir dir;
    const std::string definition = reporttest::writeDefinition(
        dir, "o.rvd",
        "tavrel-report 1\nreport name=o presentation=freeform\nband detail height=2000\n"
        "column name=a type=char(10)\n"
        // small, then a see-through box around it
        "object column name=a_small band=detail x=200 y=200 width=200 height=100 id=1 taborder=10 moveable=1 "
        "resizeable=1\n"
        "object column name=a_big band=detail x=100 y=100 width=800 height=600 id=1 taborder=20 moveable=1 "
        "resizeable=1\n"
        // a see-through box, then small inside it
        "object column name=b_big band=detail x=1000 y=100 width=800 height=600 id=1 moveable=1\n"
        "object column name=b_small band=detail x=1100 y=200 width=200 height=100 id=1 moveable=1\n"
        // small, then a filled rectangle over it
        "object column name=c_small band=detail x=200 y=900 width=200 height=100 id=1 moveable=1\n"
        "object rectangle name=c_fill band=detail x=100 y=800 width=800 height=600 brush.style=0 "
        "brush.color=255\n"
        // small, then a text on a white ground over it
        "object column name=d_small band=detail x=1100 y=900 width=200 height=100 id=1 moveable=1\n"
        "object text name=d_ground band=detail x=1000 y=800 width=800 height=600 text=\"T\" background.mode=2 "
        "background.color=16777215\n"
        // small, then a hollow frame over it
        "object column name=e_small band=detail x=200 y=1600 width=200 height=100 id=1 moveable=1\n"
        "object rectangle name=e_frame band=detail x=100 y=1500 width=800 height=400 brush.style=1\n"
        "end\n");
    auto& v = w.view();
    v.setDataObject(definition);
    v.InsertRow(0);
    const struct {
        const char* where;
        double x, y;
        const char* hit;
    } points[] = {
        {"small under a see-through box", 300, 250, "a_small"},
        {"the see-through box beside the small one", 700, 500, "a_big"},
        {"small over a see-through box", 1200, 250, "b_small"},
        {"small under a filled rectangle", 300, 950, "c_fill"},
        {"small under a text on a ground", 1200, 950, "d_ground"},
        {"small under a hollow frame", 300, 1650, "e_small"},
        {"the hollow frame beside the small one", 700, 1650, "e_frame"},
    };
    for (int zoom : {50, 100, 200}) {
        ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
        for (const auto& p : points) {
            SCOPED_TRACE(std::string(p.where) + " at " + std::to_string(zoom) + " %");
            clicks.clear();
            click(pixel(p.x, p.y, zoom));
            w.cancelEdit();
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].dwo.name, p.hit);
        }
    }
}

// Char Vertical puts an item on a small square inside the front track list's
// box: a click there takes the small item, and a drag moves it alone.
TEST_F(Control, AnItemInsideTheTrackListIsTakenAndMovedByItself)
{
    auto& v = w.view();
    v.setDataObject("d_8cm");
    v.InsertRow(0);
    ASSERT_EQ(v.Modify("title_left.Font.Escapement=2700 title_left.x=500 title_left.y=500 title_left.width=500 "
                       "title_left.height=500"),
              "");
    const QPoint middle = pixel(750, 750, 100);
    clicks.clear();
    click(middle);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].dwo.name, "title_left");
    EXPECT_EQ(w.editedColumn(), "title_left");
    w.cancelEdit();
    drag(middle, middle + QPoint(40, 20));
    EXPECT_EQ(v.Describe("title_left.x title_left.y"), "683\n580"); // 40 x 20 pixels: 183 x 80 units
    EXPECT_EQ(v.Describe("item_left.x item_left.y item_left.width item_left.height"), "23\n164\n1403\n896");
}

namespace {

// The first inked pixel from the left and from the top within `area`.
QPoint firstInk(const QImage& img, const QRect& area)
{
    int left = -1, top = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 160) {
                if (left < 0 || x < left)
                    left = x;
                if (top < 0)
                    top = y;
            }
    return {left, top};
}

} // namespace

// Editing a cover's item keeps its frame in sight and its text in place: the
// editor covers nothing but the inside of the frame, and shows the text
// where the report draws it, at every zoom.
TEST_F(Control, TheEditorKeepsTheFrameAndTheTextWhereTheReportDrawsThem)
{
    auto& v = w.view();
    v.SetItem(1, "title_left", "Rainy Day Songs");
    v.SetItem(1, "item_left", "1. Rain on the Window\r\n2. Harbour Lights");
    v.SetItem(1, "mask_left", "(c) 2026 The Band");
    for (int zoom : {50, 100, 200}) {
        ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
        for (const char* column : {"title_left", "item_left", "mask_left"}) {
            SCOPED_TRACE(std::string(column) + " at " + std::to_string(zoom) + " %");
            const QImage before = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(w.beginEdit(1, column));
            QPlainTextEdit* e = w.editor();
            // Without the selection and the cursor, only the text shows.
            e->setTextCursor(QTextCursor(e->document()));
            e->setCursorWidth(0);
            QCoreApplication::processEvents();
            const QImage after = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect g = e->geometry();
            if (!w.viewport()->rect().contains(g.adjusted(-8, -8, 8, 8))) {
                w.cancelEdit(); // the item lies beyond the control at this zoom
                continue;
            }

            // The frame and everything else of the report outside the editor
            // are as drawn.
            const QRect report = w.viewport()->geometry();
            for (int y = report.top(); y <= report.bottom(); ++y)
                for (int x = report.left(); x <= report.right(); ++x)
                    if (!g.contains(x, y) && before.pixel(x, y) != after.pixel(x, y))
                        FAIL() << "pixel (" << x << "," << y << ") changed outside the editor " << g.x() << ","
                               << g.y() << " " << g.width() << "x" << g.height();
            // The frame's line stays clear of the editor.
            const int index = v.definition().findObject(column);
            const QRectF units = rt::report::objectRect(v, rt::report::measure(v), index, 1);
            const QPoint frame = w.toWidget(units.topLeft());
            EXPECT_GT(g.left(), frame.x() + std::max(1, zoom / 100));
            EXPECT_GT(g.top(), frame.y() + std::max(1, zoom / 100));

            // The first ink of the text is where the report drew it.
            const QPoint drawn = firstInk(before, g), edited = firstInk(after, g);
            ASSERT_GE(drawn.x(), 0);
            EXPECT_NEAR(edited.x(), drawn.x(), 1);
            EXPECT_NEAR(edited.y(), drawn.y(), 1);
            w.cancelEdit();
        }
    }
}

namespace {

// For each line of text in `area`, lines `pitch` pixels apart from its top,
// the rightmost inked column in the middle of the line's height (-1: none).
std::vector<int> lineEnds(const QImage& img, const QRect& area, double pitch)
{
    std::vector<int> ends;
    for (double top = area.top(); top + pitch / 2 <= area.bottom() + 1; top += pitch) {
        int end = -1;
        for (int y = int(top + pitch * 0.25); y <= int(top + pitch * 0.7) && y <= area.bottom(); ++y)
            for (int x = area.right(); x > end && x >= area.left(); --x)
                if (qGray(img.pixel(x, y)) < 160) {
                    end = x;
                    break;
                }
        ends.push_back(end);
    }
    return ends;
}

} // namespace

// The editor breaks lines where the report does, at every zoom, in a single
// and in a double frame: its lines end where the report's do. A scroll bar,
// where the text is taller than the editor, lies over the text instead of
// taking its width, and only on an editor with room for its two arrows.
TEST_F(Control, TheEditorBreaksLinesWhereTheReportDoes)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    v.SetItem(1, "title_left",
              "Songs from the Old Harbour Hall, Second Night of the Long Winter Tour, with the Harbour Band and "
              "Friends, Recorded Live");
    int lines = 0, bars = 0;
    for (const char* border : {"2", "3"}) {
        ASSERT_EQ(v.Modify(std::string("title_left.border=") + border), "");
        for (int zoom : {50, 100, 200}) {
            SCOPED_TRACE("border " + std::string(border) + " at " + std::to_string(zoom) + " %");
            ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
            const QImage before = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(w.beginEdit(1, "title_left"));
            QPlainTextEdit* e = w.editor();
            e->setTextCursor(QTextCursor(e->document()));
            e->setCursorWidth(0);
            QCoreApplication::processEvents();
            const QImage after = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(e->viewport()->width(), e->width());
            // The lines bar lies beside the box, over none of its text: the
            // lines' ends are measured across all of the editor.
            const QRect area = e->geometry();
            if (const QScrollBar* bar = static_cast<rt::CellEditor*>(e)->linesBar(); bar->isVisible()) {
                EXPECT_EQ(std::string(border), "3") << "a scroll bar over a text that shows whole";
                EXPECT_GE(bar->height(), 2 * bar->width());
                EXPECT_FALSE(bar->geometry().intersects(area)) << "the lines bar over the text";
                ++bars;
            }
            const std::vector<int> drawn = lineEnds(before, area, QFontMetricsF(e->font()).lineSpacing());
            const std::vector<int> edited = lineEnds(after, area, QFontMetricsF(e->font()).lineSpacing());
            ASSERT_EQ(edited.size(), drawn.size());
            for (size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_NEAR(edited[i], drawn[i], std::max(2, zoom / 50)) << "line " << i + 1;
                lines += drawn[i] >= 0;
            }
            w.cancelEdit();
        }
    }
    EXPECT_GE(lines, 6);
    EXPECT_GT(bars, 0);
}

// The editor shows every line the report shows, at every zoom, in a single
// and a double frame, at every alignment: the caret moves through them,
// down and to the end of the text, and types there, each line in sight in
// its turn, without the first line leaving the top. Only the lines beyond
// them scroll, in whole lines, with the editor's own bar.
TEST_F(Control, TheEditorShowsEveryLineTheReportShows)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    v.SetItem(1, "title_left",
              "Songs from the Old Harbour Hall, Second Night of the Long Winter Tour - Harbour Band and Friends, "
              "Recorded Live");
    const int index = v.definition().findObject("title_left");
    int cases = 0, scrolled = 0;
    for (const char* border : {"2", "3"}) {
        for (const char* alignment : {"0", "1", "2"}) {
            for (int zoom : {50, 75, 100, 125, 150, 200}) {
                SCOPED_TRACE("border " + std::string(border) + ", alignment " + alignment + " at "
                             + std::to_string(zoom) + " %");
                ASSERT_EQ(v.Modify(std::string("title_left.border=") + border + " title_left.alignment=" + alignment
                                   + " ReportView.Zoom=" + std::to_string(zoom)),
                          "");
                // The lines the report draws of the title.
                rt::report::TextLayout::resetCounts();
                QImage img(8, 8, QImage::Format_RGB32);
                {
                    QPainter p(&img);
                    rt::report::Target t;
                    t.visibleUnits = rt::report::objectRect(v, rt::report::measure(v), index, 1);
                    rt::report::paint(p, v, t);
                }
                const int shown = int(rt::report::TextLayout::counts().linesDrawn);
                ASSERT_GE(shown, 1);

                ASSERT_TRUE(w.beginEdit(1, "title_left"));
                QPlainTextEdit* e = w.editor();
                QCoreApplication::processEvents();
                // In sight: inside the frame's line.
                const QRectF units = rt::report::objectRect(v, rt::report::measure(v), index, 1);
                const rt::report::TextLayout title(v.definition().objects[size_t(index)],
                                                   QSizeF(units.width() * 7.0 / 32.0, units.height() / 4.0));
                const QRectF inside = title.insideFrame(
                    QRectF(w.toWidget(units.topLeft()), w.toWidget(units.bottomRight())), zoom / 100.0);
                const auto caretInSight = [&] {
                    const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(e->pos());
                    const bool in = !caret.isEmpty() && caret.top() >= std::floor(inside.top())
                        && caret.bottom() + 1 <= std::ceil(inside.bottom()) && caret.left() >= std::floor(inside.left())
                        && caret.left() <= std::ceil(inside.right());
                    if (!in)
                        ADD_FAILURE() << "caret " << caret.x() << "," << caret.y() << " " << caret.width() << "x"
                                      << caret.height() << " inside " << inside.x() << "," << inside.y() << " "
                                      << inside.width() << "x" << inside.height();
                    return in;
                };
                const auto atTop = [&] { return w.editorFirstLine() == 0; };
                // Down through the lines shown, then to the end, and a word typed there.
                e->setTextCursor(QTextCursor(e->document()));
                EXPECT_TRUE(caretInSight()) << "line 1";
                for (int i = 1; i < shown; ++i) {
                    key(e, Qt::Key_Down);
                    EXPECT_TRUE(atTop()) << "down to line " << i + 1;
                    EXPECT_TRUE(caretInSight()) << "line " << i + 1;
                }
                const int lines = title.lineCount(v.GetItemString(1, "title_left"));
                // A turn of the wheel scrolls only text beyond those lines.
                QWheelEvent wheel(QPointF(4, 4), e->viewport()->mapToGlobal(QPointF(4, 4)), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(e->viewport(), &wheel);
                EXPECT_EQ(atTop(), lines <= shown) << "a turn of the wheel";
                QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QApplication::sendEvent(e, &end);
                key(e, Qt::Key_Space, " ");
                key(e, Qt::Key_X, "X");
                QCoreApplication::processEvents();
                EXPECT_TRUE(caretInSight()) << "the end";
                const bool beyond = title.lineCount(static_cast<rt::CellEditor*>(e)->text()) > shown;
                EXPECT_EQ(atTop(), !beyond);
                // The editor's own bar, where the text goes on beyond those
                // lines and the editor has room for its arrows.
                const QScrollBar* b = static_cast<rt::CellEditor*>(e)->linesBar();
                const bool bar = b->isVisible();
                if (bar) {
                    EXPECT_GE(e->height(), 2 * b->width());
                }
                EXPECT_EQ(bar, beyond && e->height() >= 2 * e->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
                // Back to the start: the first line again at the top.
                QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
                QApplication::sendEvent(e, &home);
                EXPECT_TRUE(atTop());
                scrolled += beyond;
                ++cases;
                w.cancelEdit();
            }
        }
    }
    EXPECT_EQ(cases, 36);
    EXPECT_GT(scrolled, 0);
}

namespace {

// A track list of `tracks` lines "name<TAB>time", as the cover's item box
// holds it.
std::string trackList(int tracks)
{
    std::string list;
    for (int i = 1; i <= tracks; ++i) {
        const int seconds = i * 7 % 60;
        list += (i > 1 ? "\r\n" : "") + std::string(i < 10 ? "0" : "") + std::to_string(i)
            + " Rain on the Window\t" + std::to_string(2 + i % 4) + (seconds < 10 ? ":0" : ":")
            + std::to_string(seconds);
    }
    return list;
}

// The control's pixels in `area` as a screen of `ratio` device pixels to a
// pixel shows them.
QImage pixelsOf(QWidget& w, const QRect& area, double ratio)
{
    QImage img(QSize(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio))),
               QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    w.render(&img, QPoint(), QRegion(area));
    return img;
}

// How many pixels differ, but for those of `beside` (device pixels).
int pixelsChanged(const QImage& a, const QImage& b, const QRect& beside = {})
{
    int changed = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y) && !beside.contains(x, y);
    return changed;
}

// The box of `column` in row 1 as the control shows it, and a pixel around.
QRect boxOf(ReportWidget& w, const char* column)
{
    auto& v = w.view();
    const QRectF units = rt::report::objectRect(v, rt::report::measure(v), v.definition().findObject(column), 1);
    return QRect(w.toWidget(units.topLeft()), w.toWidget(units.bottomRight())).adjusted(-1, -1, 1, 1)
        & w.viewport()->rect();
}

void type(QWidget* target, const QString& text)
{
    for (QChar c : text)
        key(target, c.isLetterOrNumber() || c == u' ' ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), c);
}

// The editor's caret in the control's pixels.
QRect caretOf(QPlainTextEdit* e) { return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(e->pos()); }

} // namespace

// Opening the editor changes no pixel of the text: the report draws the text
// the editor holds where it drew the value, and the editor adds only the
// caret and the selection. At every zoom, at the screen scales 1, 1.25 and
// 2, for the title, the track list with its tabs and the copyright, in a
// single and a double frame, left, centred and right. Escape, after a letter
// typed at the end, gives back the screen as it was.
TEST_F(Control, OpeningTheEditorChangesNoPixelOfTheText)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    v.SetItem(1, "title_left", "Songs from the Old Harbour Hall\r\nSecond Night");
    v.SetItem(1, "item_left", trackList(25));
    v.SetItem(1, "mask_left", "(c) 2026 The Harbour Band. All rights reserved.");
    w.resize(1000, 950);
    int cases = 0;
    for (const char* column : {"title_left", "item_left", "mask_left"}) {
        for (const char* border : {"2", "3"}) {
            for (const char* alignment : {"0", "1", "2"}) {
                for (int zoom : {50, 75, 100, 125, 150, 200}) {
                    ASSERT_EQ(v.Modify(std::string(column) + ".border=" + border + " " + column
                                       + ".alignment=" + alignment + " ReportView.Zoom=" + std::to_string(zoom)),
                              "");
                    for (double ratio : {1.0, 1.25, 2.0}) {
                        SCOPED_TRACE(std::string(column) + ", border " + border + ", alignment " + alignment + " at "
                                     + std::to_string(zoom) + " %, scale " + std::to_string(ratio));
                        const QRect box = boxOf(w, column);
                        ASSERT_FALSE(box.isEmpty());
                        const QImage before = pixelsOf(w, box, ratio);
                        ASSERT_TRUE(w.beginEdit(1, column));
                        QPlainTextEdit* e = w.editor();
                        e->setTextCursor(QTextCursor(e->document()));
                        e->setCursorWidth(0);
                        // The scroll bar of a text with more lines than the
                        // box holds lies just outside its right edge.
                        const QScrollBar* bar = static_cast<rt::CellEditor*>(e)->linesBar();
                        const QRect barArea = bar->isVisible()
                            ? QRect((bar->mapTo(&w, QPoint()) - box.topLeft()) * ratio, bar->size() * ratio)
                                  .adjusted(-1, -1, 1, 1)
                            : QRect();
                        EXPECT_EQ(pixelsChanged(before, pixelsOf(w, box, ratio), barArea), 0);
                        key(e, Qt::Key_End);
                        type(e, "x");
                        key(e, Qt::Key_Escape);
                        ASSERT_FALSE(w.isEditing());
                        e->setCursorWidth(1);
                        if (ratio == 1.0) {
                            EXPECT_EQ(pixelsChanged(before, pixelsOf(w, box, ratio)), 0) << "after Escape";
                        }
                        ++cases;
                    }
                }
            }
        }
    }
    EXPECT_EQ(cases, 324);
}

// At the end of a track list that fills its box, or goes on beyond it, two
// lines typed after Ctrl+End, the second long enough to wrap: the caret's
// line shows whole inside the frame, as whole as a line typed at the top,
// and the lines move up in whole lines to make room for it.
TEST_F(Control, ALineTypedAtTheEndShowsWhole)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    w.resize(1000, 950);
    const int index = v.definition().findObject("item_left");
    for (int tracks : {25, 100}) {
        v.SetItem(1, "item_left", trackList(tracks));
        for (int zoom : {75, 125}) {
            ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
            const QRectF units = rt::report::objectRect(v, rt::report::measure(v), index, 1);
            const rt::report::TextLayout list(v.definition().objects[size_t(index)],
                                              QSizeF(units.width() * 7.0 / 32.0, units.height() / 4.0));
            const QRect box = boxOf(w, "item_left");
            const QRectF inside = list.insideFrame(QRectF(w.toWidget(units.topLeft()), w.toWidget(units.bottomRight())),
                                                   zoom / 100.0);
            for (double ratio : {1.0, 1.25, 2.0}) {
                SCOPED_TRACE(std::to_string(tracks) + " tracks at " + std::to_string(zoom) + " %, scale "
                             + std::to_string(ratio));
                // The rows of ink of the caret's line, left of the caret at
                // its end: where they begin below the line's top, and how
                // many they are.
                const auto inkOf = [&](QPlainTextEdit* e) {
                    const QRect caret = caretOf(e);
                    e->setCursorWidth(0);
                    const QImage shot = pixelsOf(w, box, ratio);
                    e->setCursorWidth(1);
                    int first = -1, last = -1;
                    const int left = int(std::ceil((inside.left() - box.left()) * ratio));
                    const int right = int((caret.left() - box.left()) * ratio);
                    for (int y = int((caret.top() - box.top()) * ratio); y < int((caret.bottom() + 1 - box.top()) * ratio); ++y)
                        for (int x = left; x < right; ++x)
                            if (y >= 0 && y < shot.height() && qGray(shot.pixel(x, y)) < 160) {
                                last = y;
                                first = first < 0 ? y : first;
                                break;
                            }
                    return std::pair(first - int((caret.top() - box.top()) * ratio), last - first + 1);
                };
                ASSERT_TRUE(w.beginEdit(1, "item_left"));
                QPlainTextEdit* e = w.editor();
                QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
                QApplication::sendEvent(e, &home);
                type(e, "Added 27");
                key(e, Qt::Key_Return, "\r");
                key(e, Qt::Key_Up);
                key(e, Qt::Key_End);
                const auto atTop = inkOf(e);
                ASSERT_GT(atTop.second, 0);
                w.cancelEdit();

                ASSERT_TRUE(w.beginEdit(1, "item_left"));
                e = w.editor();
                QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QApplication::sendEvent(e, &end);
                key(e, Qt::Key_Return, "\r");
                type(e, "Added 26");
                key(e, Qt::Key_Return, "\r");
                type(e, "Added 27");
                for (const char* step : {"Added 27", "a wrapped line"}) {
                    SCOPED_TRACE(step);
                    const QRect caret = caretOf(e);
                    EXPECT_GE(caret.top(), std::floor(inside.top()));
                    EXPECT_LE(caret.bottom() + 1, std::ceil(inside.bottom()));
                    const auto atEnd = inkOf(e);
                    // As high, but for a device pixel's rounding at each edge.
                    EXPECT_NEAR(atEnd.first, atTop.first, std::ceil(ratio));
                    EXPECT_NEAR(atEnd.second, atTop.second, std::ceil(ratio));
                    // Words enough to wrap, put in at once.
                    e->insertPlainText(QString(" and more words").repeated(8));
                }
                w.cancelEdit();
            }
        }
    }
}

// The caret goes by the lines the report draws: End stops before a line's
// break, Down keeps to the column, Home goes to the line's start, Shift
// with Up selects back a line, and a click lands on the character drawn
// where it is made, at both sides of 100 %.
TEST_F(Control, KeysAndClicksGoByTheLinesTheReportDraws)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    v.SetItem(1, "item_left", trackList(3)); // lines of 26 characters and a break
    for (int zoom : {75, 125}) {
        SCOPED_TRACE(zoom);
        ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
        ASSERT_TRUE(w.beginEdit(1, "item_left"));
        QPlainTextEdit* e = w.editor();
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
        QApplication::sendEvent(e, &home);
        ASSERT_EQ(e->textCursor().position(), 0);
        key(e, Qt::Key_End);
        EXPECT_EQ(e->textCursor().position(), 26);
        key(e, Qt::Key_Down);
        EXPECT_EQ(e->textCursor().position(), 27 + 26);
        key(e, Qt::Key_Home);
        EXPECT_EQ(e->textCursor().position(), 27);
        for (int i = 0; i < 3; ++i)
            key(e, Qt::Key_Right);
        const QRect at = caretOf(e);
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
        QApplication::sendEvent(e, &up);
        EXPECT_EQ(e->textCursor().selectionStart(), 3);
        EXPECT_EQ(e->textCursor().selectionEnd(), 30);
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(e, &end);
        const QPoint click = at.center() - e->pos() - e->viewport()->pos();
        mouse(e->viewport(), QEvent::MouseButtonPress, click);
        mouse(e->viewport(), QEvent::MouseButtonRelease, click, Qt::NoButton);
        EXPECT_EQ(e->textCursor().position(), 30);
        EXPECT_FALSE(e->textCursor().hasSelection());
        w.cancelEdit();
    }
}

// What an input method is composing shows in the box where it goes, drawn
// by the report with the rest of the text, before it is committed.
TEST_F(Control, WhatAnInputMethodComposesShowsInTheBox)
{
    auto& v = w.view();
    v.SetItem(1, "title_left", "Rainy Day Songs");
    ASSERT_TRUE(w.beginEdit(1, "title_left"));
    auto* e = static_cast<rt::CellEditor*>(w.editor());
    QTextCursor end(e->document());
    end.movePosition(QTextCursor::End);
    e->setTextCursor(end);
    e->setCursorWidth(0);
    const QRect box = boxOf(w, "title_left");
    const QImage before = pixelsOf(w, box, 1);
    QInputMethodEvent composing(QStringLiteral(" Wq"), {});
    QApplication::sendEvent(e, &composing);
    EXPECT_EQ(e->plainText(), "Rainy Day Songs");
    EXPECT_EQ(e->text(), "Rainy Day Songs Wq");
    EXPECT_GT(pixelsChanged(before, pixelsOf(w, box, 1)), 0);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral(" Wq"));
    QApplication::sendEvent(e, &committed);
    EXPECT_EQ(e->plainText(), "Rainy Day Songs Wq");
    EXPECT_EQ(e->text(), "Rainy Day Songs Wq");
}

// Whether a cell is edited on one line is the renderer's own answer: over
// faces, sizes, zooms and cell heights, the editor wraps exactly when the
// report draws more than the first line of a text of two lines.
TEST_F(Control, TheEditorAndTheReportAgreeOnOneLineOrSeveral)
{
    QTemporaryDir dir;
    const std::string text = "A first line long enough\r\nand a second";
    int oneLine = 0, several = 0;
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Tahoma"}) {
        for (int points : {8, 9, 12, 16}) {
            for (int pixels = 8; pixels <= 60; pixels += 2) {
                const std::string definition = reporttest::writeDefinition(
                    dir, "one.rvd",
                    QString("tavrel-report 1\nreport name=one presentation=freeform\nband detail height=%1\n"
                            "column name=c type=char(100)\n"
                            "object column name=c band=detail x=0 y=0 width=1600 height=%2 id=1 taborder=10 "
                            "font.face=\"%3\" font.height=-%4 color=0 background.mode=1 border=0\nend\n")
                        .arg(pixels * 4 + 8)
                        .arg(pixels * 4)
                        .arg(face)
                        .arg(points)
                        .toUtf8()
                        .constData());
                auto& v = w.view();
                v.setDataObject(definition);
                v.InsertRow(0);
                v.SetItem(1, "c", text);
                const auto& object = v.definition().objects[0];
                // What the report draws, at any scale: its layout does not
                // depend on the zoom.
                rt::report::TextLayout::resetCounts();
                QImage img(400, 100, QImage::Format_RGB32);
                {
                    QPainter p(&img);
                    rt::report::paint(p, v, rt::report::Target{});
                }
                const bool drawsOneLine = rt::report::TextLayout::counts().linesDrawn == 1;
                (drawsOneLine ? oneLine : several)++;
                for (int zoom : {50, 75, 100, 150, 200, 300}) {
                    SCOPED_TRACE(std::string(face) + " " + std::to_string(points) + " pt, " + std::to_string(pixels)
                                 + " px at " + std::to_string(zoom) + " %");
                    ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
                    ASSERT_TRUE(w.beginEdit(1, "c"));
                    const bool editsOneLine = w.editor()->lineWrapMode() == QPlainTextEdit::NoWrap;
                    EXPECT_EQ(editsOneLine, drawsOneLine);
                    EXPECT_EQ(editsOneLine, rt::report::TextLayout(object, QSizeF(1600 * 7.0 / 32.0, pixels)).oneLine());
                    w.cancelEdit();
                }
            }
        }
    }
    EXPECT_GT(oneLine, 0);
    EXPECT_GT(several, 0);
}

// One wheel notch down a grid with its editor open: none of the editor shows
// among the column headers, neither in them nor in the rest of its row that
// lies along them, which holds no line of its text. A tall cell keeps
// showing its editor below the headers.
TEST_F(Control, AWheelNotchLeavesNoStripOfTheEditorAlongTheHeaders)
{
    const struct {
        const char* grid;
        const char* report;
        const char* column;
        rt::Long row;
        std::string value;
        int clearTo; // pixels down from the top that show none of the editor (-1: all of them)
        bool editorShows;
    } cases[] = {
        // Rows of 17 pixels under 17 of headers: row 3, scrolled by 48, ends
        // 20 pixels down, 3 below the headers.
        {"the track list", "d_fileproperties", "filename", 3, "track 3.mp3", -1, false},
        // Rows of 275 pixels: most of row 1 stays in sight.
        {"the descriptions", "d_filemask", "filemask_mask", 1, "Line one\r\nLine two\r\nLine three\r\nLine four", 17,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        auto& v = w.view();
        v.setDataObject(c.report);
        ASSERT_TRUE(v.hasDefinition()) << v.loadError();
        w.resize(600, 300);
        for (int i = 0; i < 40; ++i)
            v.SetItem(v.InsertRow(0), c.column, "track " + std::to_string(i + 1) + ".mp3");
        v.SetItem(c.row, c.column, c.value);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.beginEdit(c.row, c.column));
        QPlainTextEdit* e = w.editor();
        QCoreApplication::processEvents();
        const QColor selection = e->palette().color(QPalette::Highlight);

        const QPoint at(300, 200);
        QWheelEvent notch(QPointF(at), w.viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.viewport(), &notch);
        QCoreApplication::processEvents();
        ASSERT_EQ(w.verticalScrollBar()->value(), 48);
        ASSERT_TRUE(w.isEditing());

        const QImage shot = w.viewport()->grab().toImage();
        shot.save(testsupport::shotPath(QStringLiteral("grid_wheel_notch_%1.png").arg(c.report)));
        const int clearTo = c.clearTo < 0 ? shot.height() : c.clearTo;
        int inClear = 0, below = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == selection)
                    ++(y < clearTo ? inClear : below);
        EXPECT_EQ(inClear, 0);
        EXPECT_EQ(below > 0, c.editorShows);
        w.cancelEdit();
        w.verticalScrollBar()->setValue(0);
    }
}

// The track list at 100,000 rows: a repaint lays out and draws the rows in
// sight and no others, as many at the end as at the start, and a click on a
// row at the end takes that row and repaints no more than one at the start.
TEST_F(Control, APaintAtTheEndOfALongGridCostsWhatOneAtItsStartDoes)
{
    constexpr rt::Long kRows = 100000;
    auto& v = w.view();
    v.setDataObject("d_fileproperties");
    ASSERT_TRUE(v.hasDefinition()) << v.loadError();
    w.resize(600, 300);
    for (rt::Long i = 0; i < kRows; ++i)
        v.InsertRow(0);
    for (rt::Long row : {rt::Long(1), kRows - 12, kRows})
        v.SetItem(row, "filename", "track " + std::to_string(row) + ".mp3");
    QCoreApplication::processEvents();

    // What a repaint with `row` right below the headers lays out and draws.
    const auto paintAt = [&](rt::Long row) {
        v.ScrollToRow(row);
        const rt::report::PaintCounts before = rt::report::paintCounts();
        w.viewport()->repaint();
        const rt::report::PaintCounts after = rt::report::paintCounts();
        return rt::report::PaintCounts{after.rows - before.rows, after.objects - before.objects};
    };
    const rt::report::PaintCounts start = paintAt(1);
    // 283 pixels under 17 of headers: 17 rows of 17 pixels, 4 columns each.
    EXPECT_EQ(start.rows, 17u);
    EXPECT_LE(start.objects, 4u + 17u * 4u);
    for (rt::Long row : {rt::Long(10000), rt::Long(40000), kRows - 20, kRows}) {
        SCOPED_TRACE(row);
        const rt::report::PaintCounts there = paintAt(row);
        EXPECT_LE(there.rows, start.rows);
        // The summary's count and sum may show at the end.
        EXPECT_LE(there.objects, start.objects + 2);
    }

    // A click on the row 12 from the end, at the end of the grid.
    clicks.clear();
    const QPoint onRow(20, w.toWidget(QPointF(20, 68 + (kRows - 13) * 68 + 30)).y());
    click(onRow);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].row, kRows - 12);
    EXPECT_EQ(clicks[0].dwo.name, "filename");
    ASSERT_TRUE(w.isEditing());
    EXPECT_EQ(w.editedRow(), kRows - 12);
    EXPECT_EQ(w.editor()->toPlainText(), QString("track %1.mp3").arg(kRows - 12));
    const rt::report::PaintCounts before = rt::report::paintCounts();
    w.viewport()->repaint();
    const rt::report::PaintCounts after = rt::report::paintCounts();
    EXPECT_LE(after.rows - before.rows, start.rows);
    EXPECT_LE(after.objects - before.objects, start.objects + 2);
}

namespace {

// A mouse event where the pointer is, to the widget under it in the
// control's viewport (the editor's own viewport once it is open).
void pointer(ReportWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* target = w.viewport()->childAt(at);
    if (!target)
        target = w.viewport();
    const QPoint local = target->mapFrom(w.viewport(), at);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(local), target->mapToGlobal(QPointF(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void doubleClick(ReportWidget& w, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        pointer(w, type, at);
    QCoreApplication::processEvents();
}

// Sizes the control so that its viewport is `size`, scroll bars or not.
void viewportSized(ReportWidget& w, QSize size)
{
    for (int i = 0; i < 3; ++i)
        w.resize(w.size() + size - w.viewport()->size());
}

} // namespace

// Opening the editor leaves the page where it is, in either direction: on a
// line a few pixels past the viewport's right, bottom or left edge, opened
// by a double click on the part that shows, for each alignment and at
// several zooms. Escape leaves it there too. Typed text still brings the
// caret into sight.
TEST_F(Control, OpeningTheEditorNeverScrollsThePage)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    v.SetItem(1, "title_left", "Harbour Songs");
    const auto scrolled = [&] { return QPoint(w.horizontalScrollBar()->value(), w.verticalScrollBar()->value()); };
    int cases = 0;
    for (const char* alignment : {"1", "2", "0"}) { // right, centre, left
        for (int zoom : {100, 125, 200}) {
            ASSERT_EQ(v.Modify(std::string("title_left.alignment=") + alignment
                               + " ReportView.Zoom=" + std::to_string(zoom)),
                      "");
            // Where the title's line lies on the page, seen whole.
            w.resize(1400, 1200);
            w.horizontalScrollBar()->setValue(0);
            w.verticalScrollBar()->setValue(0);
            ASSERT_TRUE(w.beginEdit(1, "title_left"));
            QPlainTextEdit* e = w.editor();
            key(e, Qt::Key_Home);
            const QRect start = caretOf(e);
            key(e, Qt::Key_End);
            const QRect end = caretOf(e);
            w.cancelEdit();
            ASSERT_FALSE(start.isEmpty());
            ASSERT_GT(end.left(), start.left() + 20);
            const int middle = (start.top() + start.bottom()) / 2;
            struct Edge {
                const char* name;
                QSize viewport;
                QPoint scroll, at; // where the page stands, and the double click
            };
            const Edge edges[] = {
                {"right", QSize(end.left() - 2, 600), QPoint(0, 0), QPoint(end.left() - 6, middle)},
                {"bottom", QSize(1000, start.bottom() - 2), QPoint(0, 0),
                 QPoint((start.left() + end.left()) / 2, start.top() + 4)},
                {"left", QSize(400, 600), QPoint(start.left() + 2, 0), QPoint(4, middle)},
            };
            for (const Edge& edge : edges) {
                SCOPED_TRACE(std::string(edge.name) + " edge, alignment " + alignment + " at "
                             + std::to_string(zoom) + " %");
                viewportSized(w, edge.viewport);
                w.horizontalScrollBar()->setValue(edge.scroll.x());
                w.verticalScrollBar()->setValue(edge.scroll.y());
                const QPoint before = scrolled();
                ASSERT_EQ(before, edge.scroll);
                doubleClick(w, edge.at - before + edge.scroll);
                ASSERT_TRUE(w.isEditing());
                EXPECT_EQ(scrolled(), before) << "opened";
                QCoreApplication::processEvents();
                key(w.editor(), Qt::Key_Escape);
                ASSERT_FALSE(w.isEditing());
                EXPECT_EQ(scrolled(), before) << "after Escape";
                // Typing at the line's end or start follows the caret.
                doubleClick(w, edge.at);
                ASSERT_TRUE(w.isEditing());
                e = w.editor();
                key(e, edge.name == std::string("left") ? Qt::Key_Home : Qt::Key_End);
                type(e, "x");
                EXPECT_TRUE(w.viewport()->rect().contains(caretOf(e))) << "typed";
                w.cancelEdit();
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 27);
}

// Turned text (Char Vertical's escapement and vertical face) is edited in
// the editor's own drawing: a scroll bar shows where its text has more lines
// than show, none where it shows whole, and what is typed at its end is
// stored whole.
TEST_F(Control, TheTurnedTextEditorShowsAScrollBarWhereItsTextGoesOn)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    ASSERT_EQ(v.Modify("title_left.Escapement=2700 title_left.Font.Escapement=2700 title_left.Font.Face='@Arial' "
                       "title_left.x=500 title_left.y=500 title_left.width=500 title_left.height=500"),
              "");
    std::string lines;
    for (int i = 1; i <= 20; ++i)
        lines += (i > 1 ? "\r\n" : "") + std::string("Line ") + std::to_string(i);
    for (const std::string& text : {std::string("Short"), lines}) {
        for (int zoom : {100, 200}) {
            SCOPED_TRACE(std::to_string(text.size()) + " bytes at " + std::to_string(zoom) + " %");
            ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
            v.SetItem(1, "title_left", text);
            changes.clear();
            ASSERT_TRUE(w.beginEdit(1, "title_left"));
            QPlainTextEdit* e = w.editor();
            QCoreApplication::processEvents();
            const auto barShown = [&] {
                for (const QScrollBar* b : e->findChildren<QScrollBar*>())
                    if (b->isVisible() && b->orientation() == Qt::Vertical)
                        return true;
                return false;
            };
            const bool overflows = text == lines;
            EXPECT_EQ(barShown(), overflows);
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(e, &end);
            key(e, Qt::Key_Return, "\r");
            type(e, "Added line");
            QCoreApplication::processEvents();
            EXPECT_EQ(barShown(), overflows);
            // The caret's line shows in the editor.
            EXPECT_TRUE(e->viewport()->rect().contains(e->cursorRect()));
            ASSERT_TRUE(w.acceptEdit());
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].second, text + "\r\nAdded line");
            EXPECT_EQ(v.GetItemString(1, "title_left"), text + "\r\nAdded line");
        }
    }
}

namespace {

// The offscreen platform leaves no window active once a popup closes, where
// a window system keeps the one the popup came from active: the editor does
// not hear of that loss, and its window is active again after.
struct StaysActive : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    }
};

// Opens the editor's context menu over its caret, as a right click does,
// and triggers its action `name` (Qt's names: "edit-undo", "edit-cut",
// "edit-copy", "edit-paste", "select-all"). False when it is not there.
bool fromContextMenu(QPlainTextEdit* e, const char* name)
{
    StaysActive active;
    e->installEventFilter(&active);
    const QPoint at = e->cursorRect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, e->viewport()->mapToGlobal(at));
    QApplication::sendEvent(e->viewport(), &menuEvent);
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    bool found = false;
    for (QAction* action : popup->actions())
        if (action->objectName() == QLatin1String(name) && action->isEnabled()) {
            action->trigger();
            found = true;
            break;
        }
    popup->close();
    QCoreApplication::processEvents();
    e->removeEventFilter(&active);
    QApplication::setActiveWindow(e->window());
    QCoreApplication::processEvents();
    return found;
}

} // namespace

// The editor's context menu is part of the edit: it neither ends nor commits
// it. Its Undo takes back what was typed, so Escape then stores nothing; its
// Select All, Cut, Copy and Paste act on the editor's text, and what they
// leave is stored when the edit ends, on one line and on several, at two
// zooms.
TEST_F(Control, TheContextMenuActsOnTheEditWithoutEndingIt)
{
    auto& v = w.view();
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    for (const char* column : {"title_left", "item_left"}) {
        for (int zoom : {100, 200}) {
            SCOPED_TRACE(std::string(column) + " at " + std::to_string(zoom) + " %");
            ASSERT_EQ(v.Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
            const std::string stored = std::string(column) == "title_left" ? "Harbour" : "01 Rain\r\n02 Salt";
            v.SetItem(1, column, stored);
            changes.clear();
            const auto openAtEnd = [&] {
                EXPECT_TRUE(w.beginEdit(1, column));
                QPlainTextEdit* e = w.editor();
                EXPECT_TRUE(e->hasFocus());
                QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QApplication::sendEvent(e, &end);
                type(e, "AB");
                return e;
            };

            // Undo from the menu, then Escape: nothing stored.
            QPlainTextEdit* e = openAtEnd();
            ASSERT_TRUE(fromContextMenu(e, "edit-undo"));
            EXPECT_TRUE(w.isEditing());
            EXPECT_EQ(e->toPlainText(), QString::fromStdString(stored).replace("\r\n", "\n"));
            key(e, Qt::Key_Escape);
            EXPECT_FALSE(w.isEditing());
            EXPECT_TRUE(changes.empty());
            EXPECT_EQ(v.GetItemString(1, column), stored);

            // Select All and Cut, then Paste back, from the menu; Escape.
            e = openAtEnd();
            ASSERT_TRUE(fromContextMenu(e, "select-all"));
            ASSERT_TRUE(fromContextMenu(e, "edit-cut"));
            EXPECT_TRUE(w.isEditing());
            EXPECT_TRUE(e->toPlainText().isEmpty());
            const QString cut = QGuiApplication::clipboard()->text();
            EXPECT_EQ(cut, QString::fromStdString(stored + "AB").replace("\r\n", "\n"));
            ASSERT_TRUE(fromContextMenu(e, "edit-paste"));
            EXPECT_EQ(e->toPlainText(), cut);
            key(e, Qt::Key_Escape);
            EXPECT_TRUE(changes.empty());
            EXPECT_EQ(v.GetItemString(1, column), stored);

            // Copy and Paste from the menu, and the edit ended by the focus
            // going elsewhere: what the editor holds is stored, once.
            e = openAtEnd();
            ASSERT_TRUE(fromContextMenu(e, "select-all"));
            ASSERT_TRUE(fromContextMenu(e, "edit-copy"));
            QKeyEvent toEnd(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(e, &toEnd);
            ASSERT_TRUE(fromContextMenu(e, "edit-paste"));
            EXPECT_TRUE(w.isEditing());
            EXPECT_TRUE(changes.empty());
            w.setFocus();
            EXPECT_FALSE(w.isEditing());
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].second, stored + "AB" + stored + "AB");
        }
    }
}
