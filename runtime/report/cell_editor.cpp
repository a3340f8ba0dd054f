#include "report/cell_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace rt {

using report::TextLayout;

namespace {

// Whether `line` goes on in the next line of `layout`.
bool goesOn(const QTextLayout& layout, const QTextLine& line)
{
    return line.lineNumber() < layout.lineCount() - 1 && line.textLength() > 0;
}

// Where the caret ends `line`: after its last character, but before the
// space or the break a line that goes on ends in (as a text edit's end of
// line is). A line broken without a space ends after its last character,
// which is where the next line begins.
int lineEnd(const QTextLayout& layout, const QTextLine& line)
{
    const int end = line.textStart() + line.textLength();
    if (goesOn(layout, line) && layout.text().at(end - 1).isSpace())
        return layout.previousCursorPosition(end);
    return end;
}

// A position on `line` past its end is the line's end; `atEnd` tells one
// that is also where the next line begins.
int onLine(const QTextLayout& layout, const QTextLine& line, int position, bool* atEnd)
{
    const int end = line.textStart() + line.textLength();
    if (goesOn(layout, line) && position >= end)
        position = lineEnd(layout, line);
    if (atEnd)
        *atEnd = goesOn(layout, line) && position == end;
    return position;
}

// The position `x` (layout pixels) hits on `line`. Past the end of a line
// that goes on, it is the line's end; the layout's own hit test stops a
// character before it there, whether or not the line ends in a space.
int hitOn(const QTextLayout& layout, const QTextLine& line, double x, bool* atEnd)
{
    int position = line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    const bool leftToRight = layout.textOption().textDirection() != Qt::RightToLeft;
    if (goesOn(layout, line) && leftToRight && x >= line.x() + line.naturalTextWidth())
        position = line.textStart() + line.textLength();
    return onLine(layout, line, position, atEnd);
}

} // namespace

CellEditor::CellEditor(QWidget* parent) : BoundedTextEdit(parent)
{
    // The bar lies beside the box, on the report, over none of the text:
    // a child of the report's viewport, not of the editor.
    bar_ = new QScrollBar(Qt::Vertical, parent ? parent : this);
    bar_->setFocusPolicy(Qt::NoFocus);
    // It is the edit's own, as a text box's scroll bar is: a press or the
    // wheel on it leaves the keyboard focus in the editor. Qt gives the
    // focus to what a press hits, or else to the first of its parents that
    // takes it (the report, which would end the edit); it looks no further
    // than a widget whose focus goes to one that has it already.
    bar_->setFocusProxy(this);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int value) { setFirst(value); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        atLineEnd_ = false;
        if (layout_)
            takeText();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!moving_)
            goalX_ = -1;
        if (!placing_)
            atLineEnd_ = false;
        if (!layout_)
            return;
        follow();
        restartBlink();
    });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { viewport()->update(); });
}

CellEditor::~CellEditor()
{
    if (bar_ && bar_->parent() != this)
        delete bar_;
}

void CellEditor::setBox(const TextLayout& layout, const QRectF& device, double scale)
{
    const bool was = layout_ != nullptr;
    layout_ = std::make_unique<TextLayout>(layout);
    device_ = device;
    scale_ = scale;
    if (!was) {
        // The report draws the text under the editor: none of the editor's
        // own pixels hide it.
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
        takeText();
    }
    follow();
    placeBar();
    viewport()->update();
}

void CellEditor::clearBox()
{
    if (!layout_)
        return;
    layout_.reset();
    first_ = 0;
    // A new edit begins no gesture of the last one.
    endGestures();
    text_.clear();
    viewport()->setAutoFillBackground(true);
    blink_.stop();
}

bool CellEditor::holds(const QWidget* widget) const
{
    for (; widget; widget = widget->parentWidget())
        if (widget == this || widget == bar_)
            return true;
    return false;
}

void CellEditor::endGestures()
{
    pressed_ = false;
    word_ = QTextCursor();
    block_ = QTextCursor();
    tripleClick_.stop();
    autoScroll_.stop();
    // Hidden, the bar lets go of a press on it: an arrow or the track held
    // stops repeating, and the handle no longer follows the pointer.
    if (bar_) {
        bar_->hide();
        bar_->setSliderDown(false);
    }
}

QString CellEditor::plainText() const
{
    // The raw text keeps what a plain text would change (a no-break space
    // stays one); only its blocks' ends become line breaks.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

void CellEditor::takeText()
{
    QString text = plainText();
    composedAt_ = -1;
    composed_ = 0;
    const QTextBlock block = textCursor().block();
    if (block.isValid() && block.layout() && !block.layout()->preeditAreaText().isEmpty()) {
        composedAt_ = block.position() + block.layout()->preeditAreaPosition();
        composed_ = int(block.layout()->preeditAreaText().size());
        text.insert(composedAt_, block.layout()->preeditAreaText());
    }
    text_ = text.toStdString();
    follow();
    if (onShownChanged)
        onShownChanged();
}

int CellEditor::drawnPosition(int position) const
{
    return composedAt_ >= 0 && position >= composedAt_ ? position + composed_ : position;
}

int CellEditor::documentPosition(int drawn) const
{
    if (composedAt_ < 0 || drawn < composedAt_)
        return drawn;
    return std::max(composedAt_, drawn - composed_);
}

TextLayout::Shown CellEditor::shown() const { return layout_->shown(text_, first_, scale_, onDevice()); }

QTransform CellEditor::toViewport() const
{
    const QPointF at = device_.center() - QPointF(pos() + viewport()->pos());
    const double k = scale_ / TextLayout::kScale;
    return QTransform(k, 0, 0, k, at.x(), at.y());
}

QTransform CellEditor::onDevice() const
{
    // The report's painter draws on its window's pixels (or a grab's) at the
    // screen's ratio: lines are moved to whole rows of those.
    const QWidget* report = parentWidget();
    const QPointF origin = report ? QPointF(report->mapTo(report->window(), QPoint())) : QPointF();
    const double ratio = devicePixelRatioF();
    const double k = scale_ / TextLayout::kScale;
    const QPointF at = device_.center() + origin;
    return QTransform(k * ratio, 0, 0, k * ratio, at.x() * ratio, at.y() * ratio);
}

QRectF CellEditor::caretRect() const
{
    if (!layout_)
        return {};
    const int position = drawnPosition(textCursor().position());
    const QRectF box = layout_->box();
    QRectF caret;
    if (text_.empty()) {
        // No line: the caret stands where the alignment begins a line.
        const double x = layout_->alignment() & Qt::AlignRight     ? box.right()
                         : layout_->alignment() & Qt::AlignHCenter ? box.center().x()
                                                                   : box.left();
        caret = QRectF(x, box.top(), 0, QFontMetricsF(layout_->font()).height());
    } else {
        const TextLayout::Shown lines = shown();
        if (!lines.laid)
            return {};
        const QTextLine line = caretLine(lines.layout(), position);
        const int i = line.isValid() ? line.lineNumber() - lines.first : -1;
        if (i < 0 || i >= lines.count())
            return {};
        caret = QRectF(box.left() + line.cursorToX(position), lines.from[size_t(i)] + line.y(), 0, line.height());
    }
    const QRectF on = toViewport().mapRect(caret);
    return QRectF(std::round(on.left()), std::round(on.top()), std::max(1, cursorWidth()),
                  std::round(on.bottom()) - std::round(on.top()));
}

QTextLine CellEditor::caretLine(const QTextLayout& layout, int drawn) const
{
    const QTextLine line = layout.lineForTextPosition(drawn);
    if (atLineEnd_ && line.isValid() && line.lineNumber() > 0 && drawn == line.textStart())
        return layout.lineAt(line.lineNumber() - 1);
    return line;
}

double CellEditor::layoutX(QPointF at) const
{
    return toViewport().inverted().map(at).x() - layout_->box().left();
}

int CellEditor::positionAt(QPointF at, bool* atEnd) const
{
    if (atEnd)
        *atEnd = false;
    const TextLayout::Shown lines = shown();
    if (!lines.laid || lines.count() == 0)
        return 0;
    const QPointF p = toViewport().inverted().map(at);
    const QTextLayout& layout = lines.layout();
    int index = lines.first + lines.count() - 1;
    const QTextLine top = layout.lineAt(lines.first);
    if (p.y() < lines.from[0] + top.y()) {
        // Above the text's first line: its start, as a plain text edit
        // takes a point above its text. Above a line after it: the line
        // before the first shown (a drag held there goes on line by line).
        if (lines.first == 0)
            return 0;
        index = lines.first - 1;
    } else {
        for (int i = 0; i < lines.count(); ++i) {
            const QTextLine line = layout.lineAt(lines.first + i);
            if (p.y() < lines.from[size_t(i)] + line.y() + line.height()) {
                index = lines.first + i;
                break;
            }
            if (i == lines.count() - 1) {
                // Below the text's last line: its end; below a line before
                // it, the line after the last shown.
                if (lines.first + i + 1 >= layout.lineCount())
                    return document()->characterCount() - 1;
                index = lines.first + i + 1;
            }
        }
    }
    const QTextLine line = layout.lineAt(index);
    // The caret stays on the line clicked.
    return documentPosition(hitOn(layout, line, p.x() - layout_->box().left(), atEnd));
}

void CellEditor::moveTo(int position, bool keep, bool vertical, bool atEnd)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(position, keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (!keep) {
        word_ = QTextCursor();
        block_ = QTextCursor();
    }
    moving_ = vertical;
    placing_ = true;
    const bool was = atLineEnd_;
    atLineEnd_ = atEnd;
    if (cursor == textCursor() && was != atEnd)
        follow(); // the same position, on another line
    setTextCursor(cursor);
    placing_ = false;
    moving_ = false;
}

void CellEditor::extendByWords(int position, double x)
{
    // Inside the word first selected, that word stays selected.
    if (position >= word_.selectionStart() && position <= word_.selectionEnd()) {
        setTextCursor(word_);
        return;
    }
    const TextLayout::Shown lines = shown();
    if (!lines.laid)
        return;
    const QTextLayout& layout = lines.layout();
    QTextCursor word = word_;
    word.setPosition(position, QTextCursor::KeepAnchor);
    if (!word.movePosition(QTextCursor::StartOfWord))
        return;
    const int start = word.position();
    const QTextLine line = layout.lineForTextPosition(drawnPosition(start));
    if (!line.isValid())
        return;
    const double startX = line.cursorToX(drawnPosition(start));
    if (!word.movePosition(QTextCursor::EndOfWord))
        return;
    const int end = word.position();
    // A word broken over two lines, or no word: the selection stays.
    if (layout.lineForTextPosition(drawnPosition(end)).textStart() != line.textStart() || end == start)
        return;
    const double endX = line.cursorToX(drawnPosition(end));
    // The pointer between the words of a line: the selection stays.
    if (x < std::min(startX, endX) || x > std::max(startX, endX))
        return;
    // The word first selected stays selected, and the word reached goes to
    // whichever of its edges the pointer is nearer.
    QTextCursor cursor = textCursor();
    cursor.setPosition(position < word_.position() ? word_.selectionEnd() : word_.selectionStart());
    const bool toStart = std::abs(x - startX) < std::abs(endX - x);
    cursor.setPosition(toStart ? start : end, QTextCursor::KeepAnchor);
    placing_ = true;
    atLineEnd_ = false;
    setTextCursor(cursor);
    placing_ = false;
}

void CellEditor::extendByBlocks(int position)
{
    if (position >= block_.selectionStart() && position <= block_.selectionEnd()) {
        setTextCursor(block_);
        return;
    }
    QTextCursor cursor = textCursor();
    if (position < block_.position()) {
        cursor.setPosition(block_.selectionEnd());
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(block_.selectionStart());
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

void CellEditor::toPrimarySelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (textCursor().hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void CellEditor::moveByLines(int lines, bool keep)
{
    const TextLayout::Shown shownLines = shown();
    if (!shownLines.laid)
        return;
    const QTextLayout& layout = shownLines.layout();
    const int position = drawnPosition(textCursor().position());
    const QTextLine line = caretLine(layout, position);
    if (!line.isValid())
        return;
    if (goalX_ < 0)
        goalX_ = line.cursorToX(position);
    const int target = std::clamp(line.lineNumber() + lines, 0, layout.lineCount() - 1);
    if (target == line.lineNumber()) {
        // Past the first or the last line: to the text's start or end.
        moveTo(lines < 0 ? 0 : document()->characterCount() - 1, keep, true);
        return;
    }
    const QTextLine to = layout.lineAt(target);
    bool atEnd = false;
    const int at = hitOn(layout, to, goalX_, &atEnd);
    moveTo(documentPosition(at), keep, true, atEnd);
}

void CellEditor::toLineEdge(bool end, bool keep)
{
    const TextLayout::Shown lines = shown();
    if (!lines.laid)
        return;
    const QTextLayout& layout = lines.layout();
    const QTextLine line = caretLine(layout, drawnPosition(textCursor().position()));
    if (!line.isValid())
        return;
    bool atEnd = false;
    const int at = end ? onLine(layout, line, line.textStart() + line.textLength(), &atEnd) : line.textStart();
    moveTo(documentPosition(at), keep, false, atEnd);
}

void CellEditor::follow()
{
    if (!layout_)
        return;
    // The caret at the end of a line broken without a space is on the line
    // its position ends, not on the next.
    const int position = drawnPosition(textCursor().position());
    setFirst(layout_->firstShowing(text_, first_, atLineEnd_ && position > 0 ? position - 1 : position));
    placeBar();
    viewport()->update();
}

void CellEditor::setFirst(int first)
{
    if (first == first_)
        return;
    first_ = first;
    // The bar's range may not have grown to the text yet: it follows, and
    // does not hold the line back.
    const QSignalBlocker quiet(bar_);
    bar_->setValue(first);
    viewport()->update();
    if (onShownChanged)
        onShownChanged();
}

void CellEditor::placeBar()
{
    const int last = layout_ && !layout_->oneLine() ? layout_->lastFirst(text_) : 0;
    const int width = bar_->sizeHint().width();
    // The bar's range is right where it does not show too: the wheel turns
    // it.
    {
        const QSignalBlocker quiet(bar_);
        bar_->setRange(0, last);
        bar_->setPageStep(layout_ ? std::max(1, layout_->linesShownFrom(text_, first_)) : 1);
        bar_->setSingleStep(1);
        bar_->setValue(first_);
    }
    // It shows only where the text has more lines than the box holds, on an
    // editor with room for its two arrows.
    // Its place: just outside the box's right edge, beside the editor, so
    // that it hides none of the text nor the caret; left of the box where
    // the report's viewport has no room right of it.
    QWidget* report = bar_->parentWidget();
    if (last == 0 || height() < 2 * width || !isVisible() || report == this || !report) {
        bar_->hide();
        return;
    }
    int x = int(std::ceil(device_.right() - 1e-6));
    if (x + width > report->width() && std::floor(device_.left() + 1e-6) - width >= 0)
        x = int(std::floor(device_.left() + 1e-6)) - width;
    const QRect place(x, geometry().top(), width, height());
    bar_->setGeometry(place);
    // As much of it shows as of the editor (a grid's headers over a row
    // scrolled under them).
    const QRegion shown = mask();
    if (shown.isEmpty()) {
        bar_->clearMask();
    } else {
        const QRect rows = shown.boundingRect() & rect();
        if (rows.isEmpty()) {
            bar_->hide();
            return;
        }
        bar_->setMask(QRegion(0, rows.top(), width, rows.height()));
    }
    bar_->raise();
    bar_->show();
}

void CellEditor::restartBlink()
{
    caretOn_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    viewport()->update();
}

void CellEditor::paintEvent(QPaintEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::paintEvent(e);
    QPainter p(viewport());
    // Nothing beyond the frame's inner edge.
    const QRectF inside = layout_->insideFrame(device_, scale_).translated(-QPointF(pos() + viewport()->pos()));
    p.setClipRect(inside.toAlignedRect());
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && !text_.empty()) {
        // The selection: its part of each line shown filled, and the text
        // drawn again over it in the selection's colour.
        const TextLayout::Shown lines = shown();
        const int from = drawnPosition(cursor.selectionStart()), to = drawnPosition(cursor.selectionEnd());
        const QTextLayout& layout = lines.layout();
        // Rectangles that overlap (a run's and a break's) fill whole.
        QPainterPath selected;
        selected.setFillRule(Qt::WindingFill);
        for (int i = 0; i < lines.count(); ++i) {
            const QTextLine line = layout.lineAt(lines.first + i);
            const int lineEnd = line.textStart() + line.textLength();
            const int start = std::max(from, line.textStart());
            const int end = std::min(to, lineEnd);
            // No character of this line selected (a selection that begins
            // where the next line does takes nothing of this one).
            if (start >= end)
                continue;
            // Down to where the next line shown is drawn: lines moved to
            // whole rows of pixels leave no gap between them.
            const double top = lines.from[size_t(i)] + line.y();
            const double bottom = i + 1 < lines.count()
                ? lines.from[size_t(i) + 1] + layout.lineAt(lines.first + i + 1).y()
                : top + line.height();
            const auto across = [&](double left, double right) {
                selected.addRect(QRectF(layout_->box().left() + left, top, right - left, bottom - top));
            };
            // The selected characters where they are drawn: in text of both
            // directions, the runs of glyphs the layout gives them. A tab
            // has no glyph: its stretch lies between its two edges.
            for (const QGlyphRun& run : line.glyphRuns(start, end - start)) {
                const QRectF r = run.boundingRect();
                if (r.width() > 0)
                    across(r.left(), r.right());
            }
            for (int at = start; at < end; ++at) {
                if (layout.text().at(at) != QLatin1Char('\t'))
                    continue;
                const double a = line.cursorToX(at), b = line.cursorToX(at + 1);
                across(std::min(a, b), std::max(a, b));
            }
            // A break taken in the selection shows as a space's width.
            if (to >= lineEnd && goesOn(layout, line)) {
                const double right = line.x() + line.naturalTextWidth();
                across(right, right + QFontMetricsF(layout_->font()).horizontalAdvance(QLatin1Char(' ')));
            }
        }
        p.save();
        p.setTransform(toViewport());
        p.fillPath(selected, palette().brush(QPalette::Highlight));
        p.setClipPath(selected, Qt::IntersectClip);
        p.setPen(palette().color(QPalette::HighlightedText));
        for (int i = 0; i < lines.count(); ++i)
            lines.layout().lineAt(lines.first + i).draw(&p, QPointF(layout_->box().left(), lines.from[size_t(i)]));
        p.restore();
    }
    if (hasFocus() && caretOn_ && cursorWidth() > 0) {
        const QRectF caret = caretRect();
        if (!caret.isEmpty())
            p.fillRect(caret, palette().color(QPalette::Text));
    }
}

void CellEditor::keyPressEvent(QKeyEvent* e)
{
    const bool keep = e->modifiers() & Qt::ShiftModifier;
    const Qt::KeyboardModifiers others = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (layout_ && others == Qt::NoModifier) {
        const int page = std::max(1, layout_->linesShownFrom(text_, first_));
        bool moved = true;
        switch (e->key()) {
        case Qt::Key_Up: moveByLines(-1, keep); break;
        case Qt::Key_Down: moveByLines(1, keep); break;
        case Qt::Key_PageUp: moveByLines(-page, keep); break;
        case Qt::Key_PageDown: moveByLines(page, keep); break;
        case Qt::Key_Home: toLineEdge(false, keep); break;
        case Qt::Key_End: toLineEdge(true, keep); break;
        default: moved = false; break;
        }
        if (moved) {
            e->accept();
            toPrimarySelection();
            follow();
            return;
        }
    }
    BoundedTextEdit::keyPressEvent(e);
    // Every key taken brings the caret's line into view, even one that
    // leaves the caret where it was.
    if (layout_ && e->isAccepted())
        follow();
}

void CellEditor::mousePressEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mousePressEvent(e);
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    // A press places the caret, or with Shift extends the selection (by
    // words or lines of text after a double or a triple click); it never
    // drags the text. A press soon after a double click, near it, selects
    // the line of text.
    pressed_ = true;
    if (tripleClick_.isActive()
        && (e->position() - tripleClickAt_).toPoint().manhattanLength() < QApplication::startDragDistance()) {
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        block_ = cursor;
        tripleClick_.stop();
        setTextCursor(cursor);
        return;
    }
    bool atEnd = false;
    const int position = positionAt(e->position(), &atEnd);
    if (e->modifiers() == Qt::ShiftModifier) {
        if (block_.hasSelection())
            extendByBlocks(position);
        else if (word_.hasSelection())
            extendByWords(position, layoutX(e->position()));
        else
            moveTo(position, true, false, atEnd);
    } else {
        moveTo(position, false, false, atEnd);
    }
}

void CellEditor::mouseMoveEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mouseMoveEvent(e);
    e->accept();
    if (!(e->buttons() & Qt::LeftButton))
        return;
    dragTo(e->position());
    // Held above or below the box, the drag goes on through the text: the
    // timer moves it a line at a time, as a plain text edit's does.
    dragAt_ = viewport()->mapToGlobal(e->position());
    if (!pressed_ || (e->position().y() >= 0 && e->position().y() < viewport()->height()))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(100, this);
}

void CellEditor::dragTo(QPointF at)
{
    bool atEnd = false;
    const int position = positionAt(at, &atEnd);
    if (block_.hasSelection())
        extendByBlocks(position);
    else if (word_.hasSelection())
        extendByWords(position, layoutX(at));
    else if (pressed_)
        moveTo(position, true, false, atEnd);
}

void CellEditor::autoScroll()
{
    // The pointer where the drag holds it, in the viewport as it is now (the
    // page may have scrolled under it).
    const QPointF at = viewport()->mapFromGlobal(dragAt_);
    const double height = viewport()->height();
    const double beyond = at.y() < 0 ? -at.y() : at.y() >= height ? at.y() - height + 1 : 0;
    if (!layout_ || !pressed_ || beyond <= 0) {
        autoScroll_.stop();
        return;
    }
    // Faster the farther the pointer is, as in a plain text edit: from a
    // line in 100 ms to one each millisecond.
    const int delta = std::max(7, int(beyond));
    autoScroll_.start(std::max(1, 4900 / (delta * delta)), this);
    dragTo(at);
}

void CellEditor::mouseReleaseEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mouseReleaseEvent(e);
    e->accept();
    autoScroll_.stop();
    if (pressed_) {
        pressed_ = false;
        toPrimarySelection();
    } else if (e->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        // The primary selection goes in where the middle button clicked.
        bool atEnd = false;
        const int position = positionAt(e->position(), &atEnd);
        moveTo(position, false, false, atEnd);
        // Read once (insertFromMimeData): its owner may leave after one
        // answer.
        if (const QMimeData* primary = QGuiApplication::clipboard()->mimeData(QClipboard::Selection))
            insertFromMimeData(primary);
    }
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    e->accept();
    // The press of a double click reaches the widget as this event only: a
    // drag from it goes by words, and its release makes all it selected the
    // primary selection.
    pressed_ = true;
    bool atEnd = false;
    const int position = positionAt(e->position(), &atEnd);
    moveTo(position, false, false, atEnd);
    QTextCursor cursor = textCursor();
    const bool word = cursor.block().length() > 1;
    if (word) {
        cursor.select(QTextCursor::WordUnderCursor);
        setTextCursor(cursor);
    }
    word_ = cursor;
    tripleClickAt_ = e->position();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    if (word)
        toPrimarySelection();
}

void CellEditor::wheelEvent(QWheelEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::wheelEvent(e);
    // The lines bar takes the wheel as a scroll bar does: parts of a notch
    // add up, an inverted wheel and the page step with a modifier count.
    // Only text beyond the lines the box holds scrolls; a turn of the wheel
    // that moves nothing goes on to the report. A mostly sideways turn goes
    // where a plain text edit sends it, to its horizontal side: the editor
    // has none (its lines break in the box, or a one-line box shows its
    // line's start), so it moves no line and goes on to the report.
    if (std::abs(e->angleDelta().x()) > std::abs(e->angleDelta().y())) {
        e->ignore();
        return;
    }
    placeBar();
    e->ignore();
    static_cast<QObject*>(bar_.data())->event(e);
}

void CellEditor::scrollContentsBy(int dx, int dy)
{
    // The editor's own document scrolls out of sight only.
    if (!layout_)
        BoundedTextEdit::scrollContentsBy(dx, dy);
}

void CellEditor::resizeEvent(QResizeEvent* e)
{
    BoundedTextEdit::resizeEvent(e);
    if (layout_)
        placeBar();
}

void CellEditor::focusInEvent(QFocusEvent* e)
{
    BoundedTextEdit::focusInEvent(e);
    restartBlink();
}

void CellEditor::focusOutEvent(QFocusEvent* e)
{
    BoundedTextEdit::focusOutEvent(e);
    autoScroll_.stop();
    blink_.stop();
    viewport()->update();
}

void CellEditor::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
        return;
    }
    if (e->timerId() == autoScroll_.timerId()) {
        autoScroll();
        return;
    }
    if (e->timerId() != blink_.timerId())
        return BoundedTextEdit::timerEvent(e);
    caretOn_ = !caretOn_;
    const QRectF caret = caretRect();
    viewport()->update(caret.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void CellEditor::inputMethodEvent(QInputMethodEvent* e)
{
    BoundedTextEdit::inputMethodEvent(e);
    // What is being composed shows where it goes, as the report draws it.
    if (layout_)
        takeText();
}

void CellEditor::showEvent(QShowEvent* e)
{
    BoundedTextEdit::showEvent(e);
    if (layout_)
        placeBar();
}

void CellEditor::hideEvent(QHideEvent* e)
{
    BoundedTextEdit::hideEvent(e);
    endGestures();
}

void CellEditor::moveEvent(QMoveEvent* e)
{
    BoundedTextEdit::moveEvent(e);
    if (layout_)
        placeBar();
}

void CellEditor::dragEnterEvent(QDragEnterEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::dragEnterEvent(e);
    answerDrag(e);
}

void CellEditor::dragMoveEvent(QDragMoveEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::dragMoveEvent(e);
    answerDrag(e);
}

void CellEditor::answerDrag(QDragMoveEvent* e)
{
    if (canInsertFromMimeData(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void CellEditor::dropEvent(QDropEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::dropEvent(e);
    if (!canInsertFromMimeData(e->mimeData())) {
        e->ignore();
        return;
    }
    // Where the report draws the character the drop points at; the text
    // dropped read once.
    const QString dropped = e->mimeData()->text();
    e->acceptProposedAction();
    bool atEnd = false;
    moveTo(positionAt(e->position(), &atEnd), false, false, atEnd);
    insertPasted(dropped);
}

QVariant CellEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (layout_ && query == Qt::ImCursorRectangle)
        return caretRect().toAlignedRect();
    return BoundedTextEdit::inputMethodQuery(query);
}

} // namespace rt
