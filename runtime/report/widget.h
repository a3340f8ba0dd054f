#pragma once
// ReportWidget: a report on the screen. It shows a ReportView at its zoom
// or in print preview, reports clicks, edits columns in place, lets the user
// move and size movable and resizable objects, and scrolls.
//
// The runtime's report control (`dw_…`) wraps this widget: it forwards
// DataObject, Describe, Modify and the data calls to view(), maps
// HScrollBar/VScrollBar/LiveScroll/Border to the setters below and raises
// its events from the callbacks (clicked, doubleclicked, itemchanged,
// itemerror). The constructor event belongs to the wrapper (it is an
// rt::Object event and can be posted).
#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <functional>

#include "report/report.h"
#include "report/text_layout.h"

namespace rt {

class CellEditor;

class ReportWidget : public QAbstractScrollArea {
public:
    explicit ReportWidget(QWidget* parent = nullptr);
    ~ReportWidget() override;

    ReportView& view() { return view_; }
    const ReportView& view() const { return view_; }

    void setHScrollBar(bool on);
    void setVScrollBar(bool on);
    void setLiveScroll(bool on);
    void setBorder(bool on);

    // Events. Positions are in layout units relative to the control; `row`
    // is 0 outside the rows; `dwo` names the topmost visible object.
    std::function<Long(Long xpos, Long ypos, Long row, const Dwo& dwo)> onClicked;
    std::function<Long(Long xpos, Long ypos, Long row, const Dwo& dwo)> onDoubleClicked;
    // User edits only. 0 accepts, 1 refuses (the editor keeps the focus),
    // 2 refuses and lets the focus go.
    std::function<Long(Long row, const Dwo& dwo, const String& data)> onItemChanged;
    // A value the column cannot take; 1 refuses it silently (the engine
    // shows no message in any case).
    std::function<Long(Long row, const Dwo& dwo, const String& data)> onItemError;

    // In-place editing.
    bool isEditing() const { return editObject_ >= 0; }
    String editedColumn() const;
    Long editedRow() const { return editRow_; }
    QPlainTextEdit* editor() const;
    // The first of the edited text's lines that shows (0 until the caret
    // goes beyond the lines the box holds).
    int editorFirstLine() const;
    bool beginEdit(Long row, const String& objectName);
    // Takes the editor's text into the row; false when it was refused.
    bool acceptEdit();
    void cancelEdit();

    // Widget pixels <-> report units (for the current zoom and scroll position).
    QPointF toUnits(QPoint widgetPos) const;
    QPoint toWidget(QPointF units) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double scale() const;
    // Height in pixels of a grid's header, which stays at the top while the rows scroll.
    int fixedHeaderHeight() const;
    QSize contentSize() const;
    void relayout();
    // The relayout that changes of the report asked for, if one is pending.
    void flushRelayout();
    void placeEditor();
    // Scrolls the report so that the editor's caret is in sight.
    void scrollToCaret();
    // The edited object's box in the viewport's pixels.
    QRectF editedBox() const;
    // How the edited cell's text lies in it, as the report draws it.
    report::TextLayout textLayout() const;
    bool beginEditAt(Long row, int objectIndex);
    // The editor loses the focus to a popup of the edit (its context menu,
    // its lines bar's).
    bool toOwnPopup(const QFocusEvent* event) const;
    bool moveToNextColumn(bool backwards);
    void paintPreview(QPainter& painter);
    Dwo dwoAt(QPoint pos, Long& row, int* objectIndex = nullptr) const;

    enum class Drag { None, Pending, Move, Resize };
    // What a press at `pos` on the object `index` of `row` would take hold
    // of: its grip (Resize), the object itself (Move), or nothing to drag.
    Drag holdAt(QPoint pos, int index, Long row) const;

    ReportView view_;
    int listener_ = 0;
    CellEditor* editor_ = nullptr;
    Long editRow_ = 0;
    int editObject_ = -1;
    String editOriginal_;
    bool editOneLine_ = false;
    bool committing_ = false;
    bool opening_ = false;
    bool pointed_ = false; // the caret was last placed by the pointer
    bool relayoutPending_ = false;

    Drag drag_ = Drag::None;
    int dragObject_ = -1;
    Long dragRow_ = 0;
    bool dragResize_ = false;
    QPoint dragStart_;
    Long dragOrig_[4] = {0, 0, 0, 0};
};

} // namespace rt
