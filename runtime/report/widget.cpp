#include "report/widget.h"

#include "ui/visual.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "core/fonts.h"
#include "core/mark_runs.h"
#include "core/supplementary_lines.h"
#include "report/cell_editor.h"
#include "report/render.h"
#include "report/text_layout.h"

namespace rt {

using namespace report;

namespace {

constexpr int kPreviewGap = 16;     // pixels around and between preview pages
constexpr int kRulerSize = 22;      // pixels of a preview ruler
constexpr int kResizeGrip = 6;      // pixels at the bottom-right corner that size an object

// A value as the editor shows it: its line separators breaking its lines,
// with what goes beyond the limits of marks in a row and of characters
// beyond U+FFFF in a line left out, as the editor treats what is typed or
// pasted.
QString editorText(const String& stored)
{
    // CR LF and a lone CR are each one line break, as the cover draws them.
    QString t = QString::fromStdString(stored);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return withinMarkLimit(withinSupplementaryLimit(withLineSeparatorsAsBreaks(t)));
}

String storedText(const QString& edited)
{
    // The row keeps line breaks as CR LF, as the program's other texts do.
    QString t = edited;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t.toStdString();
}

} // namespace

ReportWidget::ReportWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setMouseTracking(true); // objects may show pointers of their own
    setFrameShape(QFrame::NoFrame);
    listener_ = view_.addChangeListener([this] {
        if (editObject_ >= 0 && !committing_
            && (!view_.hasDefinition() || view_.preview() || editObject_ >= int(view_.definition().objects.size())
                || editRow_ > view_.RowCount()))
            cancelEdit();
        // Many row changes in one turn of the event loop (a fill of
        // thousands of rows) make one relayout, when the loop comes round or
        // when the widget needs its layout before that. Any other change
        // lays out at once.
        if (view_.lastChange() != ReportView::Change::Rows) {
            relayoutPending_ = true;
            flushRelayout();
        } else if (!relayoutPending_) {
            relayoutPending_ = true;
            QMetaObject::invokeMethod(this, [this] { flushRelayout(); }, Qt::QueuedConnection);
        }
    });
    view_.scrolledToRow = [this](Long row) {
        if (view_.preview())
            return;
        flushRelayout();
        Layout l = measure(view_);
        int header = fixedHeaderHeight();
        int top = int(unitsToPixelsY(bandTopOfRow(l, row)) * scale());
        int bottom = int(unitsToPixelsY(bandTopOfRow(l, row + 1)) * scale());
        QScrollBar* v = verticalScrollBar();
        if (top < v->value() + header || bottom > v->value() + viewport()->height())
            v->setValue(top - header);
    };
    relayout();
}

ReportWidget::~ReportWidget()
{
    view_.removeChangeListener(listener_);
    view_.scrolledToRow = nullptr;
}

void ReportWidget::setHScrollBar(bool on) { setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff); }
void ReportWidget::setVScrollBar(bool on) { setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff); }
void ReportWidget::setLiveScroll(bool on)
{
    horizontalScrollBar()->setTracking(on);
    verticalScrollBar()->setTracking(on);
}
void ReportWidget::setBorder(bool on) { setFrameShape(on ? QFrame::Box : QFrame::NoFrame); }

double ReportWidget::scale() const { return (view_.preview() ? view_.previewZoom() : view_.zoom()) / 100.0; }

int ReportWidget::fixedHeaderHeight() const
{
    if (view_.preview() || !view_.hasDefinition() || view_.definition().presentation != Presentation::Grid)
        return 0;
    return int(std::lround(unitsToPixelsY(view_.definition().header.height) * scale()));
}

QSize ReportWidget::contentSize() const
{
    if (!view_.hasDefinition())
        return {};
    double s = scale();
    if (view_.preview()) {
        PageSetup setup = pageSetup(view_);
        double pxPerMm = kPixelsPerMm * s;
        int ruler = view_.previewRulers() ? kRulerSize : 0;
        int w = int(setup.paperMm.width() * pxPerMm) + 2 * kPreviewGap + ruler;
        int h = int(setup.paperMm.height() * pxPerMm + kPreviewGap) * std::min(setup.pages, kMaxReportPages)
                + kPreviewGap + ruler;
        return {w, h};
    }
    Layout l = measure(view_);
    return {int(std::ceil(unitsToPixelsX(l.width) * s)), int(std::ceil(unitsToPixelsY(l.height) * s))};
}

void ReportWidget::relayout()
{
    QSize c = contentSize();
    QSize v = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, c.width() - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setRange(0, std::max(0, c.height() - v.height()));
    verticalScrollBar()->setPageStep(v.height());
    verticalScrollBar()->setSingleStep(16);
    placeEditor();
}

void ReportWidget::flushRelayout()
{
    if (!relayoutPending_)
        return;
    relayoutPending_ = false;
    relayout();
    viewport()->update();
}

void ReportWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ReportWidget::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

QPointF ReportWidget::toUnits(QPoint p) const
{
    double s = scale();
    int dy = p.y() < fixedHeaderHeight() ? 0 : verticalScrollBar()->value();
    return QPointF(Across::fromPixels(p.x() + horizontalScrollBar()->value(), s).units,
                   Down::fromPixels(p.y() + dy, s).units);
}

QPoint ReportWidget::toWidget(QPointF u) const
{
    double s = scale();
    return QPoint(int(std::lround(Across{u.x()}.pixels(s))) - horizontalScrollBar()->value(),
                  int(std::lround(Down{u.y()}.pixels(s))) - verticalScrollBar()->value());
}

void ReportWidget::paintEvent(QPaintEvent*)
{
    flushRelayout();
    QPainter p(viewport());
    if (view_.preview()) {
        paintPreview(p);
        return;
    }
    p.fillRect(viewport()->rect(), palette().base());
    if (!view_.hasDefinition())
        return;
    Target t;
    const double s = scale();
    const int left = horizontalScrollBar()->value(), scrolled = verticalScrollBar()->value();
    t.scale = s;
    t.origin = QPointF(-left, -scrolled);
    // What the viewport shows of the report: from the scroll position down,
    // or, while a grid's column headers stay over scrolled rows, from their
    // bottom edge, so that the rows under them are not drawn only to be
    // covered.
    const int header = scrolled > 0 ? fixedHeaderHeight() : 0;
    const double x = Across::fromPixels(left, s).units, width = Across::fromPixels(viewport()->width(), s).units;
    t.visibleUnits = QRectF(x, Down::fromPixels(scrolled + header, s).units, width,
                            Down::fromPixels(std::max(0, viewport()->height() - header), s).units);
    // The text being edited is drawn as its editor shows it.
    if (isEditing() && editor_->drawsThroughReport())
        t.edited = Target::Edited{editObject_, editRow_, editor_->text(), editor_->firstLine()};
    // An empty part would mean the whole report to the renderer.
    if (!t.visibleUnits.isEmpty())
        paint(p, view_, t);
    if (header > 0) {
        // A grid's column headers stay in place over the scrolled rows.
        p.fillRect(QRect(0, 0, viewport()->width(), header), palette().base());
        t.origin.setY(0);
        t.visibleUnits = QRectF(x, 0, width, view_.definition().header.height);
        t.headerOnly = true;
        t.edited.reset();
        paint(p, view_, t);
    }
}

void ReportWidget::paintPreview(QPainter& p)
{
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!view_.hasDefinition())
        return;
    PageSetup setup = pageSetup(view_);
    double s = scale();
    double pxPerMm = kPixelsPerMm * s;
    int ruler = view_.previewRulers() ? kRulerSize : 0;
    QSizeF paper(setup.paperMm.width() * pxPerMm, setup.paperMm.height() * pxPerMm);
    double x0 = kPreviewGap + ruler - horizontalScrollBar()->value();
    double y0 = kPreviewGap + ruler - verticalScrollBar()->value();
    for (int page = 0; page < std::min(setup.pages, kMaxReportPages); ++page) {
        QPointF origin(x0, y0 + page * (paper.height() + kPreviewGap));
        QRectF sheet(origin, paper);
        if (!sheet.intersects(viewport()->rect()))
            continue;
        p.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(sheet, Qt::white);
        paintPage(p, view_, setup, page, origin, s);
    }
    if (!ruler)
        return;
    // Rulers in millimetres from the paper's edge, along the top and the left.
    QFont font = makeFont(FontSpec{"Arial", -7});
    p.setFont(font);
    p.fillRect(QRect(0, 0, viewport()->width(), ruler), QColor(255, 255, 225));
    p.fillRect(QRect(0, 0, ruler, viewport()->height()), QColor(255, 255, 225));
    p.setPen(Qt::black);
    for (int mm = 0; mm <= int(setup.paperMm.width()); ++mm) {
        double x = x0 + mm * pxPerMm;
        if (x < ruler || x > viewport()->width())
            continue;
        int len = mm % 10 == 0 ? ruler / 2 : (mm % 5 == 0 ? ruler / 3 : ruler / 5);
        p.drawLine(QPointF(x, ruler - len), QPointF(x, ruler));
        if (mm % 10 == 0)
            p.drawText(QPointF(x + 2, ruler / 2.0), QString::number(mm / 10));
    }
    for (int mm = 0; mm <= int(setup.paperMm.height()); ++mm) {
        double y = y0 + mm * pxPerMm;
        if (y < ruler || y > viewport()->height())
            continue;
        int len = mm % 10 == 0 ? ruler / 2 : (mm % 5 == 0 ? ruler / 3 : ruler / 5);
        p.drawLine(QPointF(ruler - len, y), QPointF(ruler, y));
        if (mm % 10 == 0)
            p.drawText(QPointF(2, y + 10), QString::number(mm / 10));
    }
    p.fillRect(QRect(0, 0, ruler, ruler), QColor(255, 255, 225));
    p.drawLine(QPoint(0, ruler), QPoint(viewport()->width(), ruler));
    p.drawLine(QPoint(ruler, 0), QPoint(ruler, viewport()->height()));
}

Dwo ReportWidget::dwoAt(QPoint pos, Long& row, int* objectIndex) const
{
    if (view_.preview() || !view_.hasDefinition()) {
        row = 0;
        if (objectIndex)
            *objectIndex = -1;
        return Dwo{"", view_.preview() ? "preview" : "background"};
    }
    Hit hit = hitTest(view_, toUnits(pos));
    row = hit.row;
    if (objectIndex)
        *objectIndex = hit.object;
    return hit.dwo;
}

void ReportWidget::mousePressEvent(QMouseEvent* event)
{
    flushRelayout();
    // Other buttons end here too: passed on, the press would reach the
    // control a second time through the scroll area.
    if (event->button() != Qt::LeftButton)
        return;
    if (isEditing() && !acceptEdit())
        return;
    QPoint pos = event->position().toPoint();
    Long row = 0;
    int index = -1;
    Dwo dwo = dwoAt(pos, row, &index);
    drag_ = Drag::None;
    dragObject_ = -1;
    if (onClicked) {
        onClicked(Long(Across::fromPixels(pos.x()).units), Long(Down::fromPixels(pos.y()).units), row, dwo);
        dwoAt(pos, row, &index); // the handler may have changed the report
    }
    if (index < 0 || !view_.hasDefinition() || index >= int(view_.definition().objects.size()))
        return;
    const ReportObject& o = view_.definition().objects[size_t(index)];
    drag_ = Drag::Pending;
    dragObject_ = index;
    dragRow_ = row;
    dragResize_ = holdAt(pos, index, row) == Drag::Resize;
    dragStart_ = pos;
    dragOrig_[0] = o.x;
    dragOrig_[1] = o.y;
    dragOrig_[2] = o.width;
    dragOrig_[3] = o.height;
}

ReportWidget::Drag ReportWidget::holdAt(QPoint pos, int index, Long row) const
{
    if (index < 0 || !view_.hasDefinition() || index >= int(view_.definition().objects.size()))
        return Drag::None;
    const ReportObject& o = view_.definition().objects[size_t(index)];
    if (o.resizeable) {
        Layout l = measure(view_);
        QPoint corner = toWidget(objectRect(view_, l, index, o.band == BandId::Detail ? row : 0).bottomRight());
        if (std::abs(pos.x() - corner.x()) <= kResizeGrip && std::abs(pos.y() - corner.y()) <= kResizeGrip)
            return Drag::Resize;
    }
    return o.moveable ? Drag::Move : Drag::None;
}

void ReportWidget::mouseMoveEvent(QMouseEvent* event)
{
    flushRelayout();
    if (drag_ == Drag::None && !event->buttons()) {
        // The pointer tells what a press would take: the grip of a resizable
        // object, an object with a pointer of its own (a link), a movable one.
        const QPoint pos = event->position().toPoint();
        Long row = 0;
        int index = -1;
        dwoAt(pos, row, &index);
        const Drag hold = holdAt(pos, index, row);
        const auto& objects = view_.definition().objects;
        if (hold == Drag::Resize)
            viewport()->setCursor(Qt::SizeFDiagCursor);
        else if (index >= 0 && !objects[size_t(index)].pointer.empty())
            viewport()->setCursor(ui::stockPointer(objects[size_t(index)].pointer));
        else if (hold == Drag::Move)
            viewport()->setCursor(Qt::SizeAllCursor);
        else
            viewport()->unsetCursor();
        return;
    }
    if (drag_ == Drag::None || !(event->buttons() & Qt::LeftButton))
        return;
    QPoint pos = event->position().toPoint();
    if (dragObject_ < 0 || dragObject_ >= int(view_.definition().objects.size()))
        return;
    ReportObject& o = view_.mutableDefinition().objects[size_t(dragObject_)];
    if (drag_ == Drag::Pending) {
        if ((pos - dragStart_).manhattanLength() < QApplication::startDragDistance())
            return;
        if (dragResize_)
            drag_ = Drag::Resize;
        else if (o.moveable)
            drag_ = Drag::Move;
        else
            return;
    }
    double s = scale();
    Long dx = Long(std::lround(Across::fromPixels(pos.x() - dragStart_.x(), s).units));
    Long dy = Long(std::lround(Down::fromPixels(pos.y() - dragStart_.y(), s).units));
    if (drag_ == Drag::Move) {
        o.x = dragOrig_[0] + dx;
        o.y = dragOrig_[1] + dy;
    } else {
        // A sized object keeps room for its grip and as much again beside
        // it at this zoom, so that it stays in sight and can be taken again.
        const double least = 2.0 * kResizeGrip;
        o.width = std::max<Long>(Long(std::ceil(Across::fromPixels(least, s).units)), dragOrig_[2] + dx);
        o.height = std::max<Long>(Long(std::ceil(Down::fromPixels(least, s).units)), dragOrig_[3] + dy);
    }
    view_.notify();
}

void ReportWidget::mouseReleaseEvent(QMouseEvent* event)
{
    flushRelayout();
    if (event->button() != Qt::LeftButton)
        return;
    Drag was = drag_;
    drag_ = Drag::None;
    // A click without a drag on an editable column starts editing it.
    if (was == Drag::Pending && dragObject_ >= 0 && dragRow_ > 0)
        beginEditAt(dragRow_, dragObject_);
}

void ReportWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    flushRelayout();
    if (event->button() != Qt::LeftButton)
        return;
    QPoint pos = event->position().toPoint();
    Long row = 0;
    Dwo dwo = dwoAt(pos, row);
    if (onDoubleClicked)
        onDoubleClicked(Long(Across::fromPixels(pos.x()).units), Long(Down::fromPixels(pos.y()).units), row, dwo);
}

// --- editing -------------------------------------------------------------------

String ReportWidget::editedColumn() const
{
    if (editObject_ < 0)
        return {};
    return view_.definition().objects[size_t(editObject_)].name;
}

bool ReportWidget::beginEdit(Long row, const String& objectName)
{
    if (!view_.hasDefinition())
        return false;
    int index = view_.definition().findObject(objectName);
    return index >= 0 && beginEditAt(row, index);
}

bool ReportWidget::beginEditAt(Long row, int index)
{
    flushRelayout();
    const auto& objects = view_.definition().objects;
    if (view_.preview() || index < 0 || index >= int(objects.size()) || row < 1 || row > view_.RowCount())
        return false;
    const ReportObject& o = objects[size_t(index)];
    if (o.kind != ObjectKind::Column || o.tabOrder <= 0 || !o.visible || o.band != BandId::Detail)
        return false;
    if (isEditing() && !acceptEdit())
        return false;
    if (!editor_) {
        editor_ = new CellEditor(viewport());
        editor_->setFrameShape(QFrame::NoFrame);
        editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor_->document()->setDocumentMargin(0);
        editor_->setTabChangesFocus(false);
        editor_->installEventFilter(this);
        editor_->viewport()->installEventFilter(this);
        // The report draws the edited text: its box is drawn anew as the
        // text or the lines shown change.
        editor_->onShownChanged = [this] {
            if (isEditing())
                viewport()->update(editedBox().toAlignedRect().adjusted(-1, -1, 1, 1));
        };
        // The caret's line stays in sight as the user types and moves: the
        // report scrolls to it where it went past the viewport's edge. A
        // click or a double click puts the caret where the user points, on
        // text in sight: the page stays, even where the word it selects
        // ends past the viewport's edge.
        const auto follow = [this](bool moved) {
            if (isEditing() && editor_->isVisible() && !opening_ && !(moved && pointed_))
                scrollToCaret();
        };
        connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [follow] { follow(true); });
        connect(editor_->document(), &QTextDocument::contentsChanged, this, [follow] { follow(false); });
    }
    editRow_ = row;
    editObject_ = index;
    editOriginal_ = view_.GetItemString(row, Integer(o.columnId));
    // Opening the editor leaves the report where it is.
    opening_ = true;
    pointed_ = false;
    // The editor takes the text's font, line mode and alignment from the
    // layout the report draws it with; its own layout of them stays out of
    // sight, where the report draws the text (but for turned text).
    editor_->clearBox();
    const TextLayout text = textLayout();
    editor_->setFont(text.fontAt(scale(), viewport()->logicalDpiY()));
    editOneLine_ = text.oneLine();
    // A cell with room for one line only is edited on one line, as the
    // report shows it: Enter ends its edit, and its lines come into view one
    // at a time, with no scroll bar squeezed into it.
    QTextOption option = text.textOption();
    option.setWrapMode(editOneLine_ ? QTextOption::NoWrap : option.wrapMode());
    editor_->document()->setDefaultTextOption(option);
    editor_->setLineWrapMode(editOneLine_ ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Text, resolveColor(o.color).alpha() ? resolveColor(o.color) : QColor(Qt::black));
    editor_->setPalette(pal);
    editor_->setPlainText(editorText(editOriginal_));
    view_.SetRow(row);
    editor_->show();
    placeEditor();
    editor_->setFocus();
    // All of the value is selected, so that typing replaces it, with the
    // cursor at its start: the editor shows the value from its beginning.
    QTextCursor cursor = editor_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    opening_ = false;
    return true;
}

void ReportWidget::scrollToCaret()
{
    const QRect caret = editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(editor_->pos());
    if (caret.isEmpty())
        return;
    const int header = verticalScrollBar()->value() > 0 ? fixedHeaderHeight() : 0;
    QScrollBar* down = verticalScrollBar();
    if (caret.bottom() >= viewport()->height())
        down->setValue(down->value() + caret.bottom() + 1 - viewport()->height());
    else if (caret.top() < header)
        down->setValue(down->value() - (header - caret.top()));
    QScrollBar* across = horizontalScrollBar();
    if (caret.right() >= viewport()->width())
        across->setValue(across->value() + caret.right() + 1 - viewport()->width());
    else if (caret.left() < 0)
        across->setValue(across->value() + caret.left());
}

QRectF ReportWidget::editedBox() const
{
    const QRectF r = objectRect(view_, measure(view_), editObject_, editRow_);
    const double s = scale();
    return QRectF(Across{r.x()}.pixels(s) - horizontalScrollBar()->value(),
                  Down{r.y()}.pixels(s) - verticalScrollBar()->value(), Across{r.width()}.pixels(s),
                  Down{r.height()}.pixels(s));
}

void ReportWidget::placeEditor()
{
    if (!editor_ || editObject_ < 0 || !view_.hasDefinition() || editObject_ >= int(view_.definition().objects.size()))
        return;
    // Where the report draws the cell's text: inside its frame, which stays
    // in sight around the editor. Not a pixel of the frame or beyond is
    // covered.
    const double s = scale();
    const QRectF device = editedBox();
    const ReportObject& o = view_.definition().objects[size_t(editObject_)];
    const TextLayout text = textLayout();
    // The report draws the text the editor holds, from the line it shows
    // first; turned text is shown by the editor itself.
    if (o.fontEscapement == 0 && !isVerticalFace(o.fontFace))
        editor_->setBox(text, device, s);
    const QRectF inside = text.editRect(device, s, editor_->text());
    const int left = int(std::lround(inside.left())), right = int(std::lround(inside.right()));
    const int top = int(std::lround(inside.top())), bottom = int(std::lround(inside.bottom()));
    const QRect cell(left, top, std::max(1, right - left), std::max(1, bottom - top));
    // Turned text shows in the editor's own drawing, and so does its scroll
    // bar, where the text has more lines than show; only on more than one
    // line, and where the editor has room for the bar's two arrows.
    const bool turned = o.fontEscapement != 0 || isVerticalFace(o.fontFace);
    const int arrows = 2 * editor_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, editor_);
    const Qt::ScrollBarPolicy bar = turned && !editOneLine_ && cell.height() >= arrows ? Qt::ScrollBarAsNeeded
                                                                                       : Qt::ScrollBarAlwaysOff;
    if (editor_->verticalScrollBarPolicy() != bar)
        editor_->setVerticalScrollBarPolicy(bar);
    editor_->setGeometry(cell);
    // A grid's column headers stay over the rows scrolled under them, and
    // over the part of the editor that went with its row.
    // Only its part below them shows; none at all when it is wholly under
    // them (an empty mask would show it all, so the mask is a pixel outside).
    // Nor does a part too low to hold a line of its text: it would show the
    // edge of one only, as a strip of the selection along the headers.
    QRect shown(QPoint(), cell.size());
    const int header = verticalScrollBar()->value() > 0 ? fixedHeaderHeight() : 0;
    if (cell.top() < header) {
        shown.setTop(header - cell.top());
        if (shown.height() < QFontMetrics(editor_->font()).height())
            shown = QRect();
    }
    if (shown == QRect(QPoint(), cell.size()))
        editor_->clearMask();
    else
        editor_->setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(shown));
    // The editor's lines bar lies beside it, just outside the box's right
    // edge, and shows as much as the editor does.
    editor_->placeLinesBar();
}

TextLayout ReportWidget::textLayout() const
{
    const QRectF r = objectRect(view_, measure(view_), editObject_, editRow_);
    return TextLayout(view_.definition().objects[size_t(editObject_)],
                      QSizeF(Across{r.width()}.pixels(), Down{r.height()}.pixels()));
}

void ReportWidget::cancelEdit()
{
    const bool was = isEditing();
    editObject_ = -1;
    editRow_ = 0;
    if (editor_)
        editor_->hide();
    // The box shows its value again, from its first line.
    if (was)
        viewport()->update();
}

QPlainTextEdit* ReportWidget::editor() const { return editor_; }

bool ReportWidget::toOwnPopup(const QFocusEvent* event) const
{
    // The editor's context menu, and its lines bar's, take the focus while
    // they are open and give it back: their actions (undo, cut, paste ...,
    // scroll here, top, bottom ...) belong to the edit.
    return event->reason() == Qt::PopupFocusReason && editor_->holds(QApplication::activePopupWidget());
}

int ReportWidget::editorFirstLine() const { return editor_ ? editor_->firstLine() : 0; }

bool ReportWidget::acceptEdit()
{
    if (!isEditing() || committing_)
        return true;
    const ReportObject& o = view_.definition().objects[size_t(editObject_)];
    const QString edited = editor_->plainText();
    String data = storedText(edited);
    Integer column = Integer(o.columnId);
    Dwo dwo{o.name, kindName(o.kind)};
    bool wasNull = view_.GetItem(editRow_, column).IsNull();
    // Unchanged is what the editor was given: a value shown without marks
    // beyond the limit is not stored so by merely passing through.
    if (edited == editorText(editOriginal_) && !(wasNull && !data.empty())) {
        cancelEdit();
        return true;
    }
    committing_ = true;
    Long row = editRow_;
    bool accepted = false;
    if (!view_.acceptsValue(column, data)) {
        if (onItemError)
            onItemError(row, dwo, data);
        // Refused without a message; the old value comes back.
        editor_->setPlainText(editorText(editOriginal_));
    } else {
        Long rc = onItemChanged ? onItemChanged(row, dwo, data) : 0;
        if (rc == 0) {
            view_.SetItem(row, column, data);
            accepted = true;
        } else {
            editor_->setPlainText(editorText(editOriginal_));
            if (rc == 1) { // the editor keeps the focus
                committing_ = false;
                return false;
            }
        }
    }
    committing_ = false;
    cancelEdit();
    viewport()->update();
    return accepted;
}

bool ReportWidget::moveToNextColumn(bool backwards)
{
    const auto& objects = view_.definition().objects;
    std::vector<int> order;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].kind == ObjectKind::Column && objects[i].tabOrder > 0 && objects[i].visible
            && objects[i].band == BandId::Detail)
            order.push_back(int(i));
    if (order.empty())
        return false;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return objects[size_t(a)].tabOrder < objects[size_t(b)].tabOrder; });
    int current = editObject_;
    Long row = editRow_;
    if (!acceptEdit())
        return false;
    auto it = std::find(order.begin(), order.end(), current);
    int pos = it == order.end() ? 0 : int(it - order.begin());
    int n = int(order.size());
    pos = (pos + (backwards ? n - 1 : 1)) % n;
    return beginEditAt(row, order[size_t(pos)]);
}

bool ReportWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (editor_ && watched == editor_->viewport()) {
        // A press or a double click of the left button places the caret; a
        // drag moves it on, past the viewport's edge too, where the page
        // follows it.
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                pointed_ = true;
        } else if (type == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            pointed_ = false;
        }
    } else if (watched == editor_) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)
            pointed_ = false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                moveToNextColumn(key->key() == Qt::Key_Backtab);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                cancelEdit();
                return true;
            }
            // A one-line cell takes no line break: Enter ends its edit.
            if (editOneLine_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                acceptEdit();
                if (!isEditing())
                    setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && isEditing() && !toOwnPopup(static_cast<QFocusEvent*>(event))) {
            acceptEdit();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace rt
