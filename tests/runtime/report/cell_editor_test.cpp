// The report's in-place editor of a cover's item box: its gestures, keys,
// clipboards and wheel as a plain text edit's, on the lines the report
// breaks; its caret on whole characters; its selection drawn on the
// characters selected.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QTextCursor>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "report/cell_editor.h"
#include "report/render.h"
#include "report/text_layout.h"
#include "report/widget.h"
#include "support/scroll_bar_part.h"

using rt::ReportWidget;

// The window system's entry for mouse input (the one Qt's own test library
// uses).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {


// A source of pasted or dropped text that gives its text once; asked again,
// it has nothing (its owner left).
class AnswersOnce : public QMimeData {
public:
    explicit AnswersOnce(const QString& text) : text_(text) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }
    mutable int answers = 0;

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        if (format != QLatin1String("text/plain") || answers++ > 0)
            return {};
        return text_;
    }

private:
    QString text_;
};

// The plain text edit a gesture is compared with: `text` in it, shown at
// `size`.
void showBeside(QPlainTextEdit& plain, const QString& text, QSize size)
{
    plain.resize(size);
    plain.setPlainText(text);
    plain.show();
}

void mouse(QWidget* target, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, target->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                  modifiers);
    QApplication::sendEvent(target, &e);
}

void click(QWidget* target, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(target, QEvent::MouseButtonPress, pos, button, modifiers);
    mouse(target, QEvent::MouseButtonRelease, pos, button, modifiers);
}

void doubleClick(QWidget* target, QPointF pos)
{
    click(target, pos);
    mouse(target, QEvent::MouseButtonPress, pos);
    mouse(target, QEvent::MouseButtonDblClick, pos);
    mouse(target, QEvent::MouseButtonRelease, pos);
}

void drag(QWidget* target, QPointF to)
{
    QMouseEvent e(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// A double click at `at` whose second press drags on to `to`.
void doubleClickAndDrag(QWidget* target, QPointF at, QPointF to)
{
    click(target, at);
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonDblClick, at);
    drag(target, to);
    mouse(target, QEvent::MouseButtonRelease, to);
}

void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
}

bool wheel(QWidget* target, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(target, &e);
    return e.isAccepted();
}

// A track list of `tracks` lines as the cover's item box holds them.
QString trackList(int tracks)
{
    QString list;
    for (int i = 1; i <= tracks; ++i)
        list += QString("%1%2 Train to Salt Lake\t3:%3").arg(i > 1 ? "\n" : "").arg(i, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
    return list;
}

// What a gesture left: the selection, its text, and the primary selection.
struct Outcome {
    int anchor = -1, position = -1;
    QString text, primary;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << o.anchor << ".." << o.position << " \"" << o.text.toStdString() << "\" primary \""
               << o.primary.toStdString() << "\"";
}

struct Editor : ::testing::Test {
    ReportWidget w;
    int index = -1;
    void SetUp() override
    {
        w.resize(1000, 950);
        w.show();
        w.view().setDataObject("d_12cm");
        w.view().InsertRow(0);
        index = w.view().definition().findObject("item_left");
    }
    rt::CellEditor* open(const QString& text, int zoom = 100)
    {
        EXPECT_EQ(w.view().Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
        w.view().SetItem(1, "item_left", text.toStdString());
        EXPECT_TRUE(w.beginEdit(1, "item_left"));
        return static_cast<rt::CellEditor*>(w.editor());
    }
    // The report's own lines of `text` in the item box.
    QTextLayout* reportLines(const QString& text, rt::report::TextLayout::Shown* keep)
    {
        auto& v = w.view();
        const QRectF units = rt::report::objectRect(v, rt::report::measure(v), index, 1);
        const rt::report::TextLayout list(v.definition().objects[size_t(index)],
                                          QSizeF(units.width() * 7.0 / 32.0, units.height() / 4.0));
        *keep = list.shown(text.toStdString(), 0, 1, QTransform());
        return keep->laid ? keep->laid->layout.get() : nullptr;
    }
};

// Where a click lands on the character position `at` of an editor: the
// caret's middle there, in its viewport's pixels.
QPointF pointOf(QPlainTextEdit* e, int at)
{
    QTextCursor c = e->textCursor();
    c.setPosition(at);
    e->setTextCursor(c);
    QRectF caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    if (!dynamic_cast<rt::CellEditor*>(e))
        caret = e->cursorRect();
    return caret.center() + QPointF(0.5, 0);
}

Outcome outcomeOf(QPlainTextEdit* e)
{
    const QTextCursor c = e->textCursor();
    return {c.anchor(), c.position(), c.selectedText(), QGuiApplication::clipboard()->text(QClipboard::Selection)};
}

} // namespace

// Each gesture and key, made on the cell editor and on a plain text edit of
// the same text at the same characters, leaves the same selection, the same
// primary selection (where the system has one) and the same text.
TEST_F(Editor, GesturesAndKeysDoWhatAPlainTextEditDoes)
{
    const QString text = trackList(6);
    const bool primary = QGuiApplication::clipboard()->supportsSelection();
    const int train = text.indexOf("Train", text.indexOf("02 ")), salt = text.indexOf("Salt", train);
    const int lake = text.indexOf("Lake", train + 30);
    struct Case {
        const char* name;
        std::function<void(QPlainTextEdit*, QWidget*)> gesture;
    };
    const std::vector<Case> cases = {
        {"double click", [&](QPlainTextEdit* e, QWidget* v) { doubleClick(v, pointOf(e, train + 2)); }},
        {"triple click",
         [&](QPlainTextEdit* e, QWidget* v) {
             const QPointF at = pointOf(e, train + 2);
             doubleClick(v, at);
             click(v, at);
         }},
        {"double click, drag into a word's start",
         [&](QPlainTextEdit* e, QWidget* v) { doubleClickAndDrag(v, pointOf(e, train + 2), pointOf(e, salt + 1)); }},
        {"double click, drag into a word's end",
         [&](QPlainTextEdit* e, QWidget* v) { doubleClickAndDrag(v, pointOf(e, train + 2), pointOf(e, salt + 3)); }},
        {"triple click, drag to a line below",
         [&](QPlainTextEdit* e, QWidget* v) {
             const QPointF to = pointOf(e, lake), at = pointOf(e, train + 2);
             doubleClick(v, at);
             mouse(v, QEvent::MouseButtonPress, at);
             drag(v, to);
             mouse(v, QEvent::MouseButtonRelease, to);
         }},
        {"drag",
         [&](QPlainTextEdit* e, QWidget* v) {
             const QPointF to = pointOf(e, lake), at = pointOf(e, train + 2);
             mouse(v, QEvent::MouseButtonPress, at);
             drag(v, to);
             mouse(v, QEvent::MouseButtonRelease, to);
         }},
        {"click, Shift+click",
         [&](QPlainTextEdit* e, QWidget* v) {
             const QPointF to = pointOf(e, salt), at = pointOf(e, train);
             click(v, at);
             click(v, to, Qt::LeftButton, Qt::ShiftModifier);
         }},
        {"Shift+End",
         [&](QPlainTextEdit* e, QWidget* v) {
             click(v, pointOf(e, train));
             key(e, Qt::Key_End, Qt::ShiftModifier);
         }},
        {"Shift+Down",
         [&](QPlainTextEdit* e, QWidget* v) {
             click(v, pointOf(e, train));
             key(e, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"middle click",
         [&](QPlainTextEdit* e, QWidget* v) {
             if (QGuiApplication::clipboard()->supportsSelection())
                 QGuiApplication::clipboard()->setText("Tea ", QClipboard::Selection);
             click(v, pointOf(e, salt), Qt::MiddleButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::CellEditor* e = open(text);
        ASSERT_TRUE(e->drawsThroughReport());
        if (primary)
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
        c.gesture(e, e->viewport());
        const Outcome cell = outcomeOf(e);
        const QString cellText = e->plainText();
        w.cancelEdit();

        // A new plain edit, which no earlier click makes a triple one.
        QPlainTextEdit plain;
        showBeside(plain, text, {900, 600});
        if (primary)
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
        c.gesture(&plain, plain.viewport());
        EXPECT_EQ(cell, outcomeOf(&plain));
        EXPECT_EQ(cellText, plain.toPlainText());
        // Each gesture but the middle click selects.
        if (std::string(c.name) != "middle click") {
            EXPECT_FALSE(cell.text.isEmpty());
        }
    }
}

// A line the report breaks without a space (a long word, CJK, a run of
// emoji) ends after its last character: End, Down, Up and a click past its
// end put the caret there, on that line, and a letter typed there keeps
// every character whole.
TEST_F(Editor, LinesBrokenWithoutASpaceEndWhole)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    for (const QString& text : {QString("Supercalifragilistic").repeated(16), QString::fromUtf8("音楽の時間と場所").repeated(12),
                                emoji.repeated(120)}) {
        SCOPED_TRACE(text.left(8).toStdString());
        rt::report::TextLayout::Shown keep;
        const QTextLayout* lines = reportLines(text, &keep);
        ASSERT_TRUE(lines);
        ASSERT_GE(lines->lineCount(), 3);
        const int end0 = lines->lineAt(0).textStart() + lines->lineAt(0).textLength();
        const int end1 = lines->lineAt(1).textStart() + lines->lineAt(1).textLength();
        ASSERT_FALSE(text.at(end0 - 1).isSpace());

        rt::CellEditor* e = open(text);
        key(e, Qt::Key_Home, Qt::ControlModifier);
        const QRect first = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        key(e, Qt::Key_End);
        EXPECT_EQ(e->textCursor().position(), end0);
        // On the first line still, at its right.
        const QRect atEnd = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_EQ(atEnd.top(), first.top());
        EXPECT_GT(atEnd.left(), first.left());
        key(e, Qt::Key_End);
        EXPECT_EQ(e->textCursor().position(), end0);
        key(e, Qt::Key_Down);
        EXPECT_EQ(e->textCursor().position(), end1);
        key(e, Qt::Key_Up);
        EXPECT_EQ(e->textCursor().position(), end0);
        key(e, Qt::Key_Home, Qt::ControlModifier);
        click(e->viewport(), QPointF(e->viewport()->width() - 2, first.center().y()));
        EXPECT_EQ(e->textCursor().position(), end0);
        key(e, Qt::Key_X, Qt::NoModifier, "X");
        EXPECT_EQ(e->plainText(), text.left(end0) + "X" + text.mid(end0));
        EXPECT_EQ(QString::fromStdString(e->text()).toUtf8(), QByteArray::fromStdString(e->text()));
        w.cancelEdit();
    }
}

// The wheel turns the lines bar as a scroll bar takes it: three turns of 40
// go as far as one notch, as in a plain text edit; a turn that moves
// nothing goes on to the report; Ctrl turns a page.
TEST_F(Editor, TheWheelAddsUpPartsOfANotch)
{
    const QString text = trackList(100);
    rt::CellEditor* e = open(text, 75);
    QPlainTextEdit plain;
    showBeside(plain, text, {300, 200});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(wheel(e->viewport(), -40));
        wheel(plain.viewport(), -40);
    }
    EXPECT_EQ(e->firstLine(), QApplication::wheelScrollLines());
    EXPECT_EQ(e->firstLine(), plain.verticalScrollBar()->value());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(wheel(e->viewport(), 40));
    EXPECT_EQ(e->firstLine(), 0);
    EXPECT_FALSE(wheel(e->viewport(), 120)) << "at the top, the report scrolls";
    EXPECT_TRUE(wheel(e->viewport(), -120, Qt::ControlModifier));
    EXPECT_EQ(e->firstLine(), e->linesBar()->pageStep());
    w.cancelEdit();
    // A text that shows whole lets the wheel go on to the report.
    e = open(trackList(3), 75);
    EXPECT_FALSE(wheel(e->viewport(), -120));
    EXPECT_EQ(e->firstLine(), 0);
}

// After the wheel scrolled the caret's line away, a key that moves the
// caret, even to where it already is, brings its line into view.
TEST_F(Editor, AnyKeyBringsTheCaretBack)
{
    const QString text = trackList(100);
    const std::vector<std::pair<int, bool>> keys = {
        {Qt::Key_End, true}, {Qt::Key_End, false}, {Qt::Key_Right, true}, {Qt::Key_Right, false}, {Qt::Key_Down, false}};
    for (const auto& [code, control] : keys) {
        {
            SCOPED_TRACE(std::to_string(code) + (control ? " with Ctrl" : ""));
            rt::CellEditor* e = open(text, 75);
            key(e, Qt::Key_End, Qt::ControlModifier);
            ASSERT_GT(e->firstLine(), 0);
            while (wheel(e->viewport(), 120)) {
            }
            ASSERT_EQ(e->firstLine(), 0);
            ASSERT_TRUE(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().isEmpty());
            key(e, code, control ? Qt::ControlModifier : Qt::NoModifier);
            EXPECT_EQ(e->textCursor().position(), text.size());
            EXPECT_FALSE(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().isEmpty());
            EXPECT_GT(e->firstLine(), 0);
            w.cancelEdit();
        }
    }
}

namespace {

// The columns of `img` whose pixels in rows [top, bottom) are of `colour`.
std::vector<bool> columnsOf(const QImage& img, int top, int bottom, QRgb colour)
{
    std::vector<bool> columns(size_t(img.width()), false);
    for (int y = std::max(0, top); y < std::min(bottom, img.height()); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                columns[size_t(x)] = true;
    return columns;
}

QImage shot(QWidget& w, double ratio)
{
    QImage img(w.size() * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    w.render(&img);
    return img;
}

} // namespace

// On a line of left-to-right and right-to-left words, a selection that
// runs from one into the other is highlighted on the characters it holds
// (those Copy takes), in each direction's run, and on no other.
TEST_F(Editor, TheHighlightLiesOnTheCharactersSelected)
{
    const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd");
    const QString text = "Hebrew: abc " + hebrew + " def";
    rt::CellEditor* e = open(text, 200);
    e->setCursorWidth(0);
    const int b = text.indexOf("bc");
    const int shin = text.indexOf(hebrew);
    // The middle of character `at` across, in the control's pixels, from
    // the caret's places at its two sides, where these lie within one
    // direction's run.
    const auto middle = [&](int at) {
        QTextCursor c = e->textCursor();
        c.setPosition(at);
        e->setTextCursor(c);
        const double x0 = e->inputMethodQuery(Qt::ImCursorRectangle).toRectF().left();
        c.setPosition(at + 1);
        e->setTextCursor(c);
        const double x1 = e->inputMethodQuery(Qt::ImCursorRectangle).toRectF().left();
        return int(std::lround((x0 + x1) / 2)) + e->pos().x() + e->viewport()->pos().x();
    };
    // Selected: b, c, the space, and the first three Hebrew letters; not:
    // a, the last Hebrew letter of the word, the second word, d.
    const std::vector<int> in = {middle(b), middle(b + 1), middle(shin + 1), middle(shin + 2)};
    const std::vector<int> out = {middle(b - 1), middle(shin + 3), middle(shin + 5), middle(shin + 6),
                                  middle(shin + 7), middle(text.indexOf("def") + 1)};
    QTextCursor c = e->textCursor();
    c.setPosition(b);
    e->setTextCursor(c);
    for (int i = 0; i < 6; ++i)
        key(e, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(e->textCursor().selectedText(), "bc " + hebrew.left(3));
    const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(e->pos());
    const QImage img = shot(w, 1);
    const std::vector<bool> lit = columnsOf(img, caret.top(), caret.bottom(), e->palette().color(QPalette::Highlight).rgb());
    for (int x : in)
        EXPECT_TRUE(lit[size_t(x)]) << "selected character at " << x << " not highlighted";
    for (int x : out)
        EXPECT_FALSE(lit[size_t(x)]) << "character at " << x << " highlighted but not selected";
}

// A line selected whole (a triple click) is highlighted whole, the stretch
// of its tab too, and the line before it not at all, not even at its end.
TEST_F(Editor, ALineSelectedWholeIsHighlightedWholeAndNoOther)
{
    const QString text = trackList(8);
    rt::CellEditor* e = open(text, 200);
    e->setCursorWidth(0);
    const int line5 = text.indexOf("05 "), tab = text.indexOf('\t', line5);
    const auto caretAt = [&](int at) {
        QTextCursor c = e->textCursor();
        c.setPosition(at);
        e->setTextCursor(c);
        const QRect r = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return r.translated(e->viewport()->mapTo(&w, QPoint()));
    };
    const QRect fourth = caretAt(text.indexOf("04 ")), beforeTab = caretAt(tab), afterTab = caretAt(tab + 1);
    const QPointF at = pointOf(e, line5 + 5);
    doubleClick(e->viewport(), at);
    click(e->viewport(), at);
    ASSERT_EQ(e->textCursor().selectedText(), text.mid(line5, tab + 5 - line5) + QChar::ParagraphSeparator);
    const QImage img = shot(w, 1);
    const QRgb highlight = e->palette().color(QPalette::Highlight).rgb();
    const std::vector<bool> tabRow = columnsOf(img, beforeTab.top(), beforeTab.bottom(), highlight);
    for (int x = beforeTab.left() + 1; x < afterTab.left() - 1; ++x)
        EXPECT_TRUE(tabRow[size_t(x)]) << "the tab's stretch at " << x << " not highlighted";
    const std::vector<bool> fourthRow = columnsOf(img, fourth.top() + 1, fourth.bottom() - 2, highlight);
    EXPECT_EQ(std::count(fourthRow.begin(), fourthRow.end(), true), 0) << "the line before is highlighted";
}

// A selection of all of a track list is one block: every row of pixels
// from its first line's top to its last's bottom has highlight in it, at
// zooms and screen scales that put lines at fractions of a pixel.
TEST_F(Editor, ASelectionOverLinesIsOneBlock)
{
    for (int zoom : {75, 100, 125}) {
        for (double ratio : {1.0, 1.25, 1.5}) {
            SCOPED_TRACE(std::to_string(zoom) + " %, scale " + std::to_string(ratio));
            rt::CellEditor* e = open(trackList(25), zoom);
            e->setCursorWidth(0);
            key(e, Qt::Key_A, Qt::ControlModifier);
            const QImage img = shot(w, ratio);
            const QRgb highlight = e->palette().color(QPalette::Highlight).rgb() & 0xffffff;
            const QRect area = QRect(e->mapTo(&w, QPoint()), e->size());
            int top = -1, bottom = -1, gaps = 0;
            std::vector<bool> rows;
            for (int y = int(area.top() * ratio); y < std::min(img.height(), int(area.bottom() * ratio)); ++y) {
                bool any = false;
                for (int x = int(area.left() * ratio); x < std::min(img.width(), int(area.right() * ratio)) && !any; ++x)
                    any = (img.pixel(x, y) & 0xffffff) == highlight;
                rows.push_back(any);
                if (any) {
                    top = top < 0 ? int(rows.size()) - 1 : top;
                    bottom = int(rows.size()) - 1;
                }
            }
            ASSERT_GE(top, 0);
            for (int y = top; y <= bottom; ++y)
                gaps += !rows[size_t(y)];
            EXPECT_EQ(gaps, 0);
            w.cancelEdit();
        }
    }
}

namespace {

// Whether the tests run on X11 (xcb), which has a primary selection.
bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A double click at `at` as Qt 6 hands it to a widget (press, release, then
// the double click alone, no second press), a drag on to `to` and the
// release; `triple` presses once more at `at` first (a triple click).
void doubleClickAsDeliveredAndDrag(QWidget* target, QPointF at, QPointF to, bool triple = false)
{
    click(target, at);
    mouse(target, QEvent::MouseButtonDblClick, at);
    if (triple) {
        mouse(target, QEvent::MouseButtonRelease, at);
        mouse(target, QEvent::MouseButtonPress, at);
    }
    drag(target, to);
    mouse(target, QEvent::MouseButtonRelease, to);
}

// Handles events until `done`, or until `progress` has stayed the same for
// `stalls` passes of the event loop in a row: the wait follows whether
// anything moves, not how long it takes, so a busy machine only makes it
// slower.
bool handleEventsUntil(const std::function<bool()>& done, const std::function<int()>& progress, int stalls)
{
    // A pass ends at the next event; the tick makes sure one comes.
    QTimer tick;
    tick.start(20);
    int last = progress(), still = 0;
    while (!done() && still < stalls) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const int now = progress();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return done();
}

// Opens the context menu of `e`, as a right click does.
QMenu* contextMenuOf(QPlainTextEdit* e)
{
    const QPoint at = e->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, e->viewport()->mapToGlobal(at));
    QApplication::sendEvent(e->viewport(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

// A middle click pastes the primary selection of another program that
// answers once and leaves: its text goes in (or nothing), and the program
// lives. Read twice, the selection's second read went to an owner that had
// left (a crash, or nothing pasted).
TEST_F(Editor, AMiddleClickPastesFromAnOwnerThatAnswersOnceAndLeaves)
{
#ifndef TAVREL_HAVE_X11
    GTEST_SKIP() << "built without Xlib";
#else
    if (!onX11())
        GTEST_SKIP() << "no X11 primary selection on " << QGuiApplication::platformName().toStdString();
    const QString text = trackList(3);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        rt::CellEditor* e = open(text);
        QProcess owner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVREL_TEST_ONE_ANSWER_OWNER", "PRIMARYTEXT");
        owner.setProcessEnvironment(env);
        owner.start(QCoreApplication::applicationFilePath(), {"--gtest_list_tests"});
        ASSERT_TRUE(owner.waitForReadyRead(5000)) << owner.readAllStandardError().toStdString();
        ASSERT_TRUE(owner.readAllStandardOutput().startsWith("owner ready"));
        // The application learns that the selection changed hands.
        handleEventsUntil([] { return !QGuiApplication::clipboard()->ownsSelection(); }, [] { return 0; }, 50);
        QCoreApplication::processEvents();
        key(e, Qt::Key_End, Qt::ControlModifier);
        click(e->viewport(), pointOf(e, text.size()), Qt::MiddleButton);
        EXPECT_TRUE(e->plainText() == text || e->plainText() == text + "PRIMARYTEXT") << e->plainText().toStdString();
        EXPECT_EQ(e->plainText(), text + "PRIMARYTEXT") << "the one answer pasted";
        owner.waitForFinished(5000);
        EXPECT_EQ(owner.exitCode(), 0);
        w.cancelEdit();
    }
#endif
}

// Every way of pasting reads what is pasted once: a source that answers
// once and then has nothing gives its text, by Ctrl+V, Shift+Insert, the
// context menu's Paste (of the menu made in place, and of the one a right
// click opens), a drop, and a middle click where the system has a primary
// selection.
TEST_F(Editor, EveryPasteReadsItsSourceOnce)
{
    const QString text = trackList(3);
    struct Case {
        const char* name;
        std::function<void(rt::CellEditor*)> paste;
    };
    const std::vector<Case> cases = {
        {"Ctrl+V",
         [](rt::CellEditor* e) {
             QGuiApplication::clipboard()->setMimeData(new AnswersOnce("PASTED"));
             key(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [](rt::CellEditor* e) {
             QGuiApplication::clipboard()->setMimeData(new AnswersOnce("PASTED"));
             key(e, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the context menu's Paste",
         [](rt::CellEditor* e) {
             QGuiApplication::clipboard()->setMimeData(new AnswersOnce("PASTED"));
             std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
             QAction* paste = menu->findChild<QAction*>("edit-paste");
             ASSERT_TRUE(paste);
             EXPECT_TRUE(paste->isEnabled());
             paste->trigger();
         }},
        {"Paste in the menu a right click opens",
         [](rt::CellEditor* e) {
             QGuiApplication::clipboard()->setMimeData(new AnswersOnce("PASTED"));
             QMenu* menu = contextMenuOf(e);
             ASSERT_TRUE(menu);
             QAction* paste = menu->findChild<QAction*>("edit-paste");
             ASSERT_TRUE(paste);
             EXPECT_TRUE(paste->isEnabled());
             paste->trigger();
             menu->close();
         }},
        {"a drop",
         [&](rt::CellEditor* e) {
             AnswersOnce dropped("PASTED");
             const QPointF at = pointOf(e, text.size());
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(e->viewport(), &enter);
             QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(e->viewport(), &move);
             QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(e->viewport(), &drop);
         }},
        {"a middle click",
         [&](rt::CellEditor* e) {
             if (!QGuiApplication::clipboard()->supportsSelection())
                 return;
             QGuiApplication::clipboard()->setMimeData(new AnswersOnce("PASTED"), QClipboard::Selection);
             click(e->viewport(), pointOf(e, text.size()), Qt::MiddleButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "a middle click" && !QGuiApplication::clipboard()->supportsSelection())
            continue;
        rt::CellEditor* e = open(text);
        key(e, Qt::Key_End, Qt::ControlModifier);
        c.paste(e);
        EXPECT_EQ(e->plainText(), text + "PASTED");
        w.cancelEdit();
    }
}

// A drag by words after a double click, and by lines after a triple click,
// puts all it selected in the primary selection on release, as a plain text
// edit does, with the events as Qt 6 hands a double click to a widget.
TEST_F(Editor, ADragByWordsOrLinesPutsAllItSelectedInThePrimarySelection)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no primary selection";
    const QString text = trackList(6);
    const int train = text.indexOf("Train"), lake = text.indexOf("Lake", text.indexOf("03 "));
    for (bool triple : {false, true}) {
        SCOPED_TRACE(triple ? "triple click" : "double click");
        rt::CellEditor* e = open(text);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        doubleClickAsDeliveredAndDrag(e->viewport(), pointOf(e, train + 2), pointOf(e, lake + 1), triple);
        const Outcome cell = outcomeOf(e);
        w.cancelEdit();
        QPlainTextEdit plain;
        showBeside(plain, text, {900, 600});
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        doubleClickAsDeliveredAndDrag(plain.viewport(), pointOf(&plain, train + 2), pointOf(&plain, lake + 1), triple);
        EXPECT_EQ(cell, outcomeOf(&plain));
        EXPECT_TRUE(cell.text.contains("Lake")) << cell;
        EXPECT_EQ(cell.primary, QString(cell.text).replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    }
}

// A mostly sideways turn of the wheel ((-120, 0), (120, 0), (-120, -10))
// moves no line, as in a plain text edit, which gives it to its horizontal
// side; the editor has none, and the turn goes on to the page.
TEST_F(Editor, ASidewaysWheelTurnMovesNoLine)
{
    const QString text = trackList(100);
    rt::CellEditor* e = open(text, 75);
    QPlainTextEdit plain;
    showBeside(plain, text, {300, 200});
    // Both a few lines down first, so that either way could move.
    wheel(e->viewport(), -240);
    wheel(plain.viewport(), -240);
    ASSERT_EQ(e->firstLine(), plain.verticalScrollBar()->value());
    const int first = e->firstLine(), down = plain.verticalScrollBar()->value();
    ASSERT_GT(first, 0);
    for (const QPoint turn : {QPoint(-120, 0), QPoint(120, 0), QPoint(-120, -10), QPoint(120, 10)}) {
        SCOPED_TRACE(std::to_string(turn.x()) + ", " + std::to_string(turn.y()));
        const auto send = [&](QWidget* v) {
            const QPointF at(v->width() / 2.0, v->height() / 2.0);
            QWheelEvent ev(at, v->mapToGlobal(at), QPoint(), turn, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                           false);
            QApplication::sendEvent(v, &ev);
            return ev.isAccepted();
        };
        const bool cellTook = send(e->viewport());
        send(plain.viewport());
        EXPECT_EQ(plain.verticalScrollBar()->value(), down);
        EXPECT_EQ(e->firstLine(), first);
        EXPECT_FALSE(cellTook) << "the turn goes on to the page";
    }
}

// No character typed at a line's end, nor the caret, goes under the lines
// bar: the bar lies outside the box, beside it, over none of the text.
TEST_F(Editor, NoCharacterTypedGoesUnderTheLinesBar)
{
    for (int zoom : {75, 100, 150}) {
        SCOPED_TRACE(std::to_string(zoom) + " %");
        const QString text = trackList(60);
        rt::CellEditor* e = open(text, zoom);
        const QScrollBar* bar = e->linesBar();
        ASSERT_TRUE(bar->isVisible());
        const QRect barOn(bar->mapTo(&w, QPoint()), bar->size());
        const QRect editorOn(e->mapTo(&w, QPoint()), e->size());
        EXPECT_FALSE(barOn.intersects(editorOn)) << "the bar over the editor's text";
        QTextCursor c = e->textCursor();
        c.setPosition(text.indexOf('\t'));
        e->setTextCursor(c);
        int hidden = 0;
        for (int i = 0; i < 40; ++i) {
            key(e, Qt::Key_M, Qt::NoModifier, "m");
            const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(e->viewport()->mapTo(&w, QPoint()));
            const bool out = caret.isEmpty() || caret.intersects(barOn) || caret.right() > editorOn.right();
            if (out && hidden++ == 0)
                ADD_FAILURE() << "key " << i + 1 << ": caret " << caret.x() << "," << caret.y() << " " << caret.width()
                              << "x" << caret.height() << ", editor " << editorOn.x() << "," << editorOn.y() << " "
                              << editorOn.width() << "x" << editorOn.height() << ", bar at " << barOn.x();
        }
        EXPECT_EQ(hidden, 0);
        w.cancelEdit();
    }
}

// Where the box shows every line of a text, there is no lines bar and
// nothing scrolls, Ctrl+End neither: a track list that ends in a line break
// (as the program's list does) shows whole, and its empty last line takes
// no room, in the report's drawing nor in the editor.
TEST_F(Editor, ABoxThatShowsEveryLineHasNoBarAndScrollsNothing)
{
    QString text = trackList(25) + "\n";
    for (int zoom : {50, 75, 100, 200}) {
        SCOPED_TRACE(std::to_string(zoom) + " %");
        // The report draws the list with its final break as without it, and
        // opening the editor changes none of it.
        ASSERT_EQ(w.view().Modify("ReportView.Zoom=" + std::to_string(zoom)), "");
        w.view().SetItem(1, "item_left", trackList(25).toStdString());
        const QImage without = shot(w, 1);
        w.view().SetItem(1, "item_left", text.toStdString());
        const QImage with = shot(w, 1);
        EXPECT_TRUE(with == without) << "the final break moved the lines";
        rt::CellEditor* e = open(text, zoom);
        e->setCursorWidth(0);
        e->setTextCursor(QTextCursor(e->document()));
        EXPECT_TRUE(shot(w, 1) == with) << "opening the editor moved the lines";
        e->setCursorWidth(1);
        EXPECT_FALSE(e->linesBar()->isVisible());
        key(e, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(e->textCursor().position(), text.size());
        EXPECT_EQ(e->firstLine(), 0) << "Ctrl+End scrolled";
        EXPECT_FALSE(e->linesBar()->isVisible());
        for (int i = 0; i < 3; ++i)
            wheel(e->viewport(), -120);
        EXPECT_EQ(e->firstLine(), 0) << "the wheel scrolled";
        w.cancelEdit();
    }
}

// A drag above the text's first line selects to its start, below its last
// to its end, as in a plain text edit.
TEST_F(Editor, ADragAboveOrBelowTheTextSelectsToItsStartOrEnd)
{
    const QString text = trackList(12);
    const int line10 = text.indexOf("10 ") + 5;
    for (bool above : {true, false}) {
        SCOPED_TRACE(above ? "above" : "below");
        const auto gesture = [&](QPlainTextEdit* e, QWidget* v) {
            const QPointF at = pointOf(e, line10);
            mouse(v, QEvent::MouseButtonPress, at);
            const QPointF to(at.x(), above ? -12 : v->height() + 12);
            drag(v, to);
            mouse(v, QEvent::MouseButtonRelease, to);
        };
        rt::CellEditor* e = open(text);
        gesture(e, e->viewport());
        const Outcome cell = outcomeOf(e);
        w.cancelEdit();
        QPlainTextEdit plain;
        showBeside(plain, text, {900, 600});
        gesture(&plain, plain.viewport());
        EXPECT_EQ(cell, outcomeOf(&plain));
        EXPECT_EQ(cell.position, above ? 0 : text.size());
    }
}

// A drag held below a text longer than its box goes on through it, to its
// end, and held above it, back to its start, as a text box's does.
TEST_F(Editor, ADragHeldOutsideTheBoxGoesOnThroughTheText)
{
    const QString text = trackList(40);
    rt::CellEditor* e = open(text, 75);
    QWidget* v = e->viewport();
    const QPointF at = pointOf(e, text.indexOf("02 ") + 4);
    mouse(v, QEvent::MouseButtonPress, at);
    drag(v, QPointF(at.x(), v->height() + 60));
    // The drag moves a line a tick: it is waited for while it moves.
    const auto caret = [e] { return e->textCursor().position(); };
    EXPECT_TRUE(handleEventsUntil([&] { return caret() == text.size(); }, caret, 200))
        << "held below, stopped at " << e->textCursor().position() << " of " << text.size() << ", line "
        << e->textCursor().blockNumber() + 1;
    EXPECT_GT(e->firstLine(), 0);
    EXPECT_FALSE(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().isEmpty()) << "the caret in sight";
    drag(v, QPointF(at.x(), -60));
    EXPECT_TRUE(handleEventsUntil([&] { return caret() == 0; }, caret, 200))
        << "held above, stopped at " << e->textCursor().position();
    EXPECT_EQ(e->firstLine(), 0);
    mouse(v, QEvent::MouseButtonRelease, QPointF(at.x(), -60));
    EXPECT_EQ(e->textCursor().anchor(), text.indexOf("02 ") + 4);
    // Released, nothing goes on.
    const int first = e->firstLine();
    handleEventsUntil([] { return false; }, [] { return 0; }, 10);
    EXPECT_EQ(e->firstLine(), first);
}

namespace {

// A press, a move or a release of `button` at `at` (in `target`'s pixels)
// as the window system hands it to the application: Qt takes it to the
// widget under it, or to the one a held button belongs to, and a press
// moves the keyboard focus as a user's click does.
void byHand(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    static int time = 1000;
    time += 1000; // never a double click
    QWindow* window = target->window()->windowHandle();
    const QPointF global = target->mapToGlobal(QPointF(at));
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held,
                        type == QEvent::MouseMove ? Qt::NoButton : button, type, Qt::NoModifier, time);
}

// An event handed to `target` as the window system's are: marked as theirs,
// so that a wheel or a key goes where a user's would.
void asFromTheSystem(QWidget* target, QEvent& e)
{
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
}

// A key typed where the keyboard focus is.
void typeWhereTheFocusIs(int code, const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "nothing has the keyboard focus";
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    asFromTheSystem(focus, press);
}

// Chooses `text` in the menu that is about to open (one that runs its own
// event loop until it closes), as a user picks it with the keys.
void chooseInTheNextMenu(const QString& text)
{
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == text)
                menu->setActiveAction(action);
        QKeyEvent enter(QEvent::KeyPress, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
}

// The timers that run for `object`.
int timersOf(QObject* object) { return int(QAbstractEventDispatcher::instance()->registeredTimers(object).size()); }

// The offscreen platform leaves no window active once a popup closes, where
// a window system keeps the one the popup came from active: the editor does
// not hear of that loss.
struct StaysActive : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    }
};

} // namespace

// The lines bar is the edit's own, as a text box's scroll bar is its own: a
// click on its down arrow or in its track, a drag of its handle, its menu's
// Bottom and the wheel over it scroll the text, and the edit goes on, its
// caret and selection where they were: the next key typed replaces the
// selection. A press on the bar once gave the focus to the report, which
// ended the edit.
TEST_F(Editor, TheLinesBarScrollsTheTextAndTheEditGoesOn)
{
    const QString text = trackList(100);
    struct Case {
        const char* name;
        std::function<void(QScrollBar*)> gesture;
        std::function<int(QScrollBar*)> first; // the first line shown after it
    };
    const auto clickOn = [](QStyle::SubControl part) {
        return [part](QScrollBar* bar) {
            const QPoint at = testsupport::scrollBarPart(bar, part).center();
            byHand(bar, QEvent::MouseButtonPress, at);
            byHand(bar, QEvent::MouseButtonRelease, at);
        };
    };
    const std::vector<Case> cases = {
        {"a click on the down arrow", clickOn(QStyle::SC_ScrollBarAddLine), [](QScrollBar*) { return 1; }},
        {"a click in the track", clickOn(QStyle::SC_ScrollBarAddPage), [](QScrollBar* bar) { return bar->pageStep(); }},
        {"a drag of the handle to the bottom",
         [](QScrollBar* bar) {
             const QPoint at = testsupport::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
             const QPoint to(at.x(), bar->height() - 1);
             byHand(bar, QEvent::MouseButtonPress, at);
             byHand(bar, QEvent::MouseMove, to);
             byHand(bar, QEvent::MouseButtonRelease, to);
         },
         [](QScrollBar* bar) { return bar->maximum(); }},
        {"its menu's Bottom",
         [](QScrollBar* bar) {
             const QPoint at = testsupport::scrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center();
             chooseInTheNextMenu(QStringLiteral("Bottom"));
             byHand(bar, QEvent::MouseButtonPress, at, Qt::RightButton);
             byHand(bar, QEvent::MouseButtonRelease, at, Qt::RightButton);
         },
         [](QScrollBar* bar) { return bar->maximum(); }},
        {"a notch of the wheel",
         [](QScrollBar* bar) {
             const QPointF at = bar->rect().center();
             QWheelEvent turn(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
             asFromTheSystem(bar, turn);
         },
         [](QScrollBar*) { return QApplication::wheelScrollLines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::CellEditor* e = open(text, 75);
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(e->hasFocus());
        // The first line selected, shown at the top.
        key(e, Qt::Key_Home, Qt::ControlModifier);
        key(e, Qt::Key_End, Qt::ShiftModifier);
        const int anchor = e->textCursor().anchor(), position = e->textCursor().position();
        ASSERT_GT(position, 0);
        QScrollBar* bar = e->linesBar();
        ASSERT_TRUE(bar->isVisible());
        ASSERT_EQ(e->firstLine(), 0);
        StaysActive active;
        e->installEventFilter(&active);
        c.gesture(bar);
        e->removeEventFilter(&active);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(w.isEditing()) << "the edit ended";
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(e->firstLine(), c.first(bar));
        EXPECT_EQ(e->textCursor().anchor(), anchor);
        EXPECT_EQ(e->textCursor().position(), position);
        typeWhereTheFocusIs(Qt::Key_Q, "Q");
        EXPECT_EQ(e->plainText().toStdString(), ("Q" + text.mid(position)).toStdString());
        EXPECT_EQ(e->firstLine(), 0) << "the typed key brings its line back into view";
        w.cancelEdit();
    }
}

// Whatever ends an edit while its lines bar is held, the bar lets go with
// it: an arrow held stops repeating (no timer of it runs on) and a handle
// held drags no more, so nothing scrolls the next edit of the box by
// itself, over many passes of the event loop nor as the pointer moves on.
TEST_F(Editor, EndingTheEditLetsGoOfTheLinesBar)
{
    const QString text = trackList(100);
    std::unique_ptr<QWidget> other;
    struct End {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<End> ends = {
        {"Escape", [] { typeWhereTheFocusIs(Qt::Key_Escape, {}); }},
        {"Tab", [] { typeWhereTheFocusIs(Qt::Key_Tab, QStringLiteral("\t")); }},
        {"another window taking the focus",
         [&] {
             other = std::make_unique<QWidget>();
             other->show();
             QApplication::setActiveWindow(other.get());
         }},
        {"the window hidden",
         [&] {
             w.hide();
             w.show();
         }},
        {"the program ending it", [&] { w.cancelEdit(); }},
    };
    for (const QStyle::SubControl held : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSlider}) {
        for (const End& c : ends) {
            SCOPED_TRACE(std::string(held == QStyle::SC_ScrollBarAddLine ? "the down arrow" : "the handle") + " held, "
                         + c.name);
            rt::CellEditor* e = open(text, 75);
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(e->hasFocus());
            key(e, Qt::Key_Home, Qt::ControlModifier);
            QScrollBar* bar = e->linesBar();
            ASSERT_TRUE(bar->isVisible());
            const QPoint at = testsupport::scrollBarPart(bar, held).center();
            byHand(bar, QEvent::MouseButtonPress, at);
            EXPECT_TRUE(w.isEditing()) << "the press ended the edit";
            c.end();
            EXPECT_EQ(timersOf(bar), 0) << "the bar goes on";
            // The box edited again, from its first line.
            other.reset();
            e = open(text, 75);
            QApplication::setActiveWindow(&w);
            key(e, Qt::Key_Home, Qt::ControlModifier);
            ASSERT_EQ(e->firstLine(), 0);
            const auto first = [e] { return e->firstLine(); };
            if (held == QStyle::SC_ScrollBarAddLine) {
                // Many passes, each ended by the tick at the latest: more
                // than the arrow's wait before it repeats.
                handleEventsUntil([] { return false; }, first, 40);
            } else {
                byHand(bar, QEvent::MouseMove, QPoint(at.x(), bar->height() - 1));
            }
            EXPECT_EQ(e->firstLine(), 0) << "the text scrolled by itself";
            EXPECT_EQ(timersOf(bar), 0);
            byHand(bar, QEvent::MouseButtonRelease, QPoint(at.x(), bar->height() - 1));
            w.cancelEdit();
        }
    }
}

// The context menu offers Paste where the clipboard holds text to put in,
// as a plain text edit's does: not for empty text, nor for none; its Paste
// puts in the text there was, as in the plain text edit.
TEST_F(Editor, TheContextMenuOffersPasteWhereThereIsTextToPaste)
{
    const QString text = trackList(3);
    struct Case {
        const char* name;
        std::function<void()> fill;
    };
    const std::vector<Case> cases = {
        {"empty text", [] { QGuiApplication::clipboard()->setText(QString()); }},
        {"no text", [] { QGuiApplication::clipboard()->clear(); }},
        {"a picture only",
         [] {
             auto* picture = new QMimeData;
             picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
             QGuiApplication::clipboard()->setMimeData(picture);
         }},
        {"a space", [] { QGuiApplication::clipboard()->setText(QStringLiteral(" ")); }},
        {"a word", [] { QGuiApplication::clipboard()->setText(QStringLiteral("Tea")); }},
    };
    // Whether the menu of `e` offers Paste, and the text after choosing it.
    const auto paste = [](QPlainTextEdit* e) {
        e->moveCursor(QTextCursor::End);
        QMenu* menu = contextMenuOf(e);
        EXPECT_TRUE(menu) << "no menu";
        if (!menu)
            return std::make_pair(false, QString());
        QAction* action = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        const bool offered = action && action->isEnabled();
        if (offered)
            action->trigger();
        const QString after = e->toPlainText();
        menu->close();
        QCoreApplication::processEvents();
        return std::make_pair(offered, after);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setActiveWindow(&w);
        rt::CellEditor* e = open(text);
        c.fill();
        const auto cell = paste(e);
        w.cancelEdit();
        QPlainTextEdit plain;
        showBeside(plain, text, {900, 600});
        c.fill();
        const auto beside = paste(&plain);
        EXPECT_EQ(cell.first, beside.first) << "Paste offered";
        EXPECT_EQ(cell.second.toStdString(), beside.second.toStdString());
    }
}
