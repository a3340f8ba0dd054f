#pragma once
// CellEditor: the report widget's in-place editor of a text box. Its text,
// cursor, undo, clipboard, input method and typing are a BoundedTextEdit's;
// what shows of the text is the report's own drawing of it: the report
// widget draws the edited text in the box through TextLayout, from the line
// the editor shows first, under the editor, whose own pixels are clear. So
// the text lies pixel for pixel where the report draws it, at every zoom and
// scale: opening the editor adds the caret and the selection only.
//
// The editor draws the caret and the selection by the report's lines, moves
// the caret up, down, to a line's start and end and by pages along those
// lines, and takes a click at the character the report draws there. The
// lines the box has room for show; lines beyond come into view, in whole
// lines, as the caret goes to them, and a scroll bar just outside the box's
// right edge (over none of the text) shows where there are more than the
// box holds. That bar is the edit's own, as a text box's scroll bar is: a
// press, a drag or the wheel on it, or its menu, scrolls the text and leaves
// the keyboard focus, the caret and the selection in the editor, and what
// ends the edit lets go of a press on it (no arrow held repeats after).
// How many lines the box shows is the report's own count (an
// empty last line, after a final line break, takes no room there nor here).
// Beyond which line a position is on, where a line ends and which character
// is drawn where, the gestures are a plain text edit's: a double click
// selects a word and a drag after it goes by words, a triple click selects
// the line of text and a drag after it goes by such lines, a selection made
// by the mouse or by Shift with a key becomes the primary selection where
// the system has one (after a drag, all of it, on release), a middle click
// pastes that (read once: a source that leaves gives its text or nothing),
// a drag above the first line selects to the text's start and below the
// last to its end, a drag held outside the box goes on through the text a
// line at a time (faster the farther the pointer), the wheel turns the
// scroll bar (partial notches add up; a mostly sideways turn moves no line
// and goes on to the page), and every key brings the caret's line into view.
//
// A box whose text is turned (its escapement, or a vertical face) is edited
// with the editor's own drawing of the text instead.
#include <QBasicTimer>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <string>

#include "report/text_layout.h"
#include "ui/boundedtextedit.h"

namespace rt {

class CellEditor : public BoundedTextEdit {
public:
    explicit CellEditor(QWidget* parent);
    ~CellEditor() override;

    // The box the text is drawn in: laid out by `layout`, lying at `device`
    // in the parent's pixels at `scale` (device pixels per 96-dpi pixel at
    // the zoom).
    void setBox(const report::TextLayout& layout, const QRectF& device, double scale);
    // The editor draws its text itself (turned text).
    void clearBox();
    bool drawsThroughReport() const { return layout_ != nullptr; }

    // The text as edited, each line break a LF; in UTF-8 as the report
    // draws it, with what an input method is composing where it goes.
    QString plainText() const;
    const std::string& text() const { return text_; }
    // The first of the report's lines of the text that shows.
    int firstLine() const { return first_; }
    // The scroll bar shown where the text has more lines than the box holds:
    // a child of the editor's parent, just outside the box's right edge.
    QScrollBar* linesBar() const { return bar_; }
    // Places the lines bar beside the editor, showing as much of it as the
    // editor's mask shows of the editor (after the editor moved or was
    // masked).
    void placeLinesBar() { placeBar(); }
    // Whether `widget` is part of the edit: the editor, its viewport, the
    // lines bar, or a menu of either.
    bool holds(const QWidget* widget) const;

    // The text or the lines shown changed: the box is to be drawn anew.
    std::function<void()> onShownChanged;

    // The caret's place (Qt::ImCursorRectangle) as the report's lines put it.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // Takes the document's text (and what is being composed) for the report.
    void takeText();
    // A position in the document as a position in the text drawn, and back:
    // the text being composed stands before the caret.
    int drawnPosition(int position) const;
    int documentPosition(int drawn) const;
    report::TextLayout::Shown shown() const;
    // From layout pixels (centred on the box) to the viewport's pixels.
    QTransform toViewport() const;
    // From layout pixels to the device pixels the report's painter draws
    // the box on, which tell where lines are moved to whole rows.
    QTransform onDevice() const;
    // The caret's place in the viewport; empty where its line does not show.
    QRectF caretRect() const;
    // The character position the report draws at `at` (viewport pixels);
    // above or below the lines shown, on the line before or after them.
    // `atEnd` tells a position that ends a line broken without a space
    // (and so begins the next one) taken at that line's end.
    int positionAt(QPointF at, bool* atEnd = nullptr) const;
    // `at` in layout pixels across the box's lines.
    double layoutX(QPointF at) const;
    // The report's line the caret stands on, of `layout`.
    QTextLine caretLine(const QTextLayout& layout, int drawn) const;
    // Moves the caret (and with `keep` the selection's end) to `position`;
    // `atEnd` as for positionAt.
    void moveTo(int position, bool keep, bool vertical = false, bool atEnd = false);
    // A drag after a double or a triple click: the selection goes on by
    // whole words or whole lines of text (the release makes it the primary
    // selection, not each move).
    void extendByWords(int position, double x);
    void extendByBlocks(int position);
    // A move of the pointer with the left button down, at `at` (viewport
    // pixels): the selection goes on to where it points.
    void dragTo(QPointF at);
    // Runs while a drag is held outside the viewport, above or below it.
    void autoScroll();
    // A drag of text over the report's drawing of it: taken where it holds
    // text (by its formats; the text is read on the drop alone).
    void answerDrag(QDragMoveEvent* e);
    // The selection as the system's primary selection, where it has one.
    void toPrimarySelection();
    void moveByLines(int lines, bool keep);
    void toLineEdge(bool end, bool keep);
    // Follows a change of the text or the caret: the caret's line in sight.
    void follow();
    void setFirst(int first);
    void placeBar();
    void restartBlink();
    // Ends what the mouse was doing in the edit: a press, a drag by words
    // or lines, the wait for a triple click, a drag held outside the box,
    // and a press or a drag on the lines bar. The editor hidden or given a
    // new box ends them.
    void endGestures();

    std::unique_ptr<report::TextLayout> layout_;
    QRectF device_;
    double scale_ = 1;
    std::string text_;
    int first_ = 0;
    int composedAt_ = -1;     // where the text being composed stands (document position), or -1
    int composed_ = 0;        // how long it is
    double goalX_ = -1;       // where up and down keep the caret across (layout pixels); -1: from the caret
    bool moving_ = false;     // the caret moves up or down
    bool placing_ = false;    // moveTo places the caret
    bool atLineEnd_ = false;  // the caret ends a line broken without a space rather than begins the next
    bool pressed_ = false;    // the left button went down in the text and selects as it moves
    QTextCursor word_;        // the word a double click selected, which a drag goes on from
    QTextCursor block_;       // the line of text a triple click selected, likewise
    QBasicTimer tripleClick_; // runs for a double click's time after a double click
    QPointF tripleClickAt_;
    bool caretOn_ = true;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;  // runs while a drag is held above or below the box
    QPointF dragAt_;          // where the drag's pointer was last, in global pixels
    QPointer<QScrollBar> bar_;
};

} // namespace rt
