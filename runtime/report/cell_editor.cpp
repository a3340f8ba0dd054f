#include "report/cell_editor.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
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

// A position at the end of a line that goes on in the next is the next
// line's start: kept on `line`, it stands before the space or the break
// that ends it.
int onLine(const QTextLayout& layout, const QTextLine& line, int position)
{
    if (line.lineNumber() < layout.lineCount() - 1 && line.textLength() > 0
        && position >= line.textStart() + line.textLength())
        return line.textStart() + line.textLength() - 1;
    return position;
}

} // namespace

CellEditor::CellEditor(QWidget* parent) : BoundedTextEdit(parent)
{
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int value) { setFirst(value); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (layout_)
            takeText();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!moving_)
            goalX_ = -1;
        if (!layout_)
            return;
        follow();
        restartBlink();
    });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { viewport()->update(); });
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
    text_.clear();
    viewport()->setAutoFillBackground(true);
    bar_->hide();
    blink_.stop();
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
        const QTextLine line = lines.layout().lineForTextPosition(position);
        const int i = line.isValid() ? line.lineNumber() - lines.first : -1;
        if (i < 0 || i >= lines.count())
            return {};
        caret = QRectF(box.left() + line.cursorToX(position), lines.from[size_t(i)] + line.y(), 0, line.height());
    }
    const QRectF on = toViewport().mapRect(caret);
    return QRectF(std::round(on.left()), std::round(on.top()), std::max(1, cursorWidth()),
                  std::round(on.bottom()) - std::round(on.top()));
}

int CellEditor::positionAt(QPointF at) const
{
    const TextLayout::Shown lines = shown();
    if (!lines.laid || lines.count() == 0)
        return 0;
    const QPointF p = toViewport().inverted().map(at);
    const QTextLayout& layout = lines.layout();
    int index = lines.first + lines.count() - 1;
    const QTextLine top = layout.lineAt(lines.first);
    if (p.y() < lines.from[0] + top.y()) {
        index = std::max(0, lines.first - 1);
    } else {
        for (int i = 0; i < lines.count(); ++i) {
            const QTextLine line = layout.lineAt(lines.first + i);
            if (p.y() < lines.from[size_t(i)] + line.y() + line.height()) {
                index = lines.first + i;
                break;
            }
            if (i == lines.count() - 1)
                index = std::min(layout.lineCount() - 1, lines.first + i + 1);
        }
    }
    const QTextLine line = layout.lineAt(index);
    // The caret stays on the line clicked.
    return documentPosition(
        onLine(layout, line, line.xToCursor(p.x() - layout_->box().left(), QTextLine::CursorBetweenCharacters)));
}

void CellEditor::moveTo(int position, bool keep, bool vertical)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(position, keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    moving_ = vertical;
    setTextCursor(cursor);
    moving_ = false;
}

void CellEditor::moveByLines(int lines, bool keep)
{
    const TextLayout::Shown shownLines = shown();
    if (!shownLines.laid)
        return;
    const QTextLayout& layout = shownLines.layout();
    const int position = drawnPosition(textCursor().position());
    const QTextLine line = layout.lineForTextPosition(position);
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
    moveTo(documentPosition(onLine(layout, to, to.xToCursor(goalX_, QTextLine::CursorBetweenCharacters))), keep, true);
}

void CellEditor::toLineEdge(bool end, bool keep)
{
    const TextLayout::Shown lines = shown();
    if (!lines.laid)
        return;
    const QTextLayout& layout = lines.layout();
    const QTextLine line = layout.lineForTextPosition(drawnPosition(textCursor().position()));
    if (!line.isValid())
        return;
    const int at = end ? onLine(layout, line, line.textStart() + line.textLength()) : line.textStart();
    moveTo(documentPosition(at), keep);
}

void CellEditor::follow()
{
    if (!layout_)
        return;
    setFirst(layout_->firstShowing(text_, first_, drawnPosition(textCursor().position())));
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
    // Only where the text has more lines than the box holds, on an editor
    // with room for the bar's two arrows.
    if (last == 0 || height() < 2 * width) {
        bar_->hide();
        return;
    }
    const QSignalBlocker quiet(bar_);
    bar_->setRange(0, last);
    bar_->setPageStep(std::max(1, layout_->linesShownFrom(text_, first_)));
    bar_->setSingleStep(1);
    bar_->setValue(first_);
    bar_->setGeometry(this->width() - width, 0, width, height());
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
        QPainterPath selected;
        for (int i = 0; i < lines.count(); ++i) {
            const QTextLine line = lines.layout().lineAt(lines.first + i);
            const int start = std::max(from, line.textStart());
            const int end = std::min(to, line.textStart() + line.textLength());
            if (start > end || (start == end && to <= end))
                continue;
            double left = line.cursorToX(start), right = line.cursorToX(end);
            if (left > right)
                std::swap(left, right);
            // A break taken in the selection shows as a space's width.
            if (to > line.textStart() + line.textLength() - 1 && lines.first + i < lines.layout().lineCount() - 1)
                right = std::max(right, line.x() + line.naturalTextWidth())
                        + QFontMetricsF(layout_->font()).horizontalAdvance(QLatin1Char(' '));
            const double top = lines.from[size_t(i)] + line.y();
            selected.addRect(QRectF(layout_->box().left() + left, top, right - left, line.height()));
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
        switch (e->key()) {
        case Qt::Key_Up: moveByLines(-1, keep); return;
        case Qt::Key_Down: moveByLines(1, keep); return;
        case Qt::Key_PageUp: moveByLines(-page, keep); return;
        case Qt::Key_PageDown: moveByLines(page, keep); return;
        case Qt::Key_Home: toLineEdge(false, keep); return;
        case Qt::Key_End: toLineEdge(true, keep); return;
        default: break;
        }
    }
    BoundedTextEdit::keyPressEvent(e);
}

void CellEditor::mousePressEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mousePressEvent(e);
    // A press places the caret, or with Shift extends the selection; it
    // never drags the text.
    if (e->button() == Qt::LeftButton)
        moveTo(positionAt(e->position()), e->modifiers() & Qt::ShiftModifier);
    e->accept();
}

void CellEditor::mouseMoveEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mouseMoveEvent(e);
    if (e->buttons() & Qt::LeftButton)
        moveTo(positionAt(e->position()), true);
    e->accept();
}

void CellEditor::mouseReleaseEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mouseReleaseEvent(e);
    e->accept();
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(positionAt(e->position()));
    cursor.select(QTextCursor::WordUnderCursor);
    setTextCursor(cursor);
    e->accept();
}

void CellEditor::wheelEvent(QWheelEvent* e)
{
    if (!layout_)
        return BoundedTextEdit::wheelEvent(e);
    // Only text beyond the lines the box holds scrolls; a turn of the wheel
    // over text that shows whole goes on to the report.
    const int last = layout_->oneLine() ? 0 : layout_->lastFirst(text_);
    const int notches = e->angleDelta().y() / 120;
    const int first = std::clamp(first_ - notches * QApplication::wheelScrollLines(), 0, last);
    if (last == 0 || notches == 0 || first == first_) {
        e->ignore();
        return;
    }
    setFirst(first);
    placeBar();
    e->accept();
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
    blink_.stop();
    viewport()->update();
}

void CellEditor::timerEvent(QTimerEvent* e)
{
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

QVariant CellEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (layout_ && query == Qt::ImCursorRectangle)
        return caretRect().toAlignedRect();
    return BoundedTextEdit::inputMethodQuery(query);
}

} // namespace rt
