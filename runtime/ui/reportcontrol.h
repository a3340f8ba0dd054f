#pragma once
// The report control (`dw_…`): a report on a window or tab page. Program code
// assigns `DataObject`, calls the report's data, Describe/Modify, SaveAs and
// print functions on the control, and overrides its events:
//
//     dw_1->DataObject = "d_about";
//     dw_1->SetTransObject(sqlca);
//     dw_1->InsertRow(0);
//     dw_1->Object("pic_face")["visible"] = true;
//
// The report itself (definition, rows, drawing, editing, moving and sizing
// of objects) is the engine's `ReportView` shown by a `ReportWidget`; this
// class only forwards to it and raises the events.
#include <QPointer>

#include <utility>

#include "report/print.h"
#include "report/widget.h"
#include "ui/dragobject.h"

namespace rt {

class Transaction;

class ReportControl : public DragObject {
public:
    explicit ReportControl(std::string name = "reportcontrol");
    ~ReportControl() override;
    ObjectType TypeOf() const override { return ObjectType::ReportControl; }

    // The report definition by name, or a report file by path; "" empties
    // the control. A failed load leaves it empty: loadStatus()/loadError().
    Prop<String> DataObject;
    Prop<Boolean> HScrollBar;
    Prop<Boolean> VScrollBar;
    Prop<Boolean> LiveScroll;
    LoadStatus loadStatus() const;
    const String& loadError() const;

    // --- The report's functions (see ReportView) ----------------------------
    Long InsertRow(Long before) { return view().InsertRow(before); }
    Integer Reset() { return view().Reset(); }
    Long RowCount() { return view().RowCount(); }
    template <class... A>
    Integer SetItem(A&&... args) { return view().SetItem(std::forward<A>(args)...); }
    template <class... A>
    String GetItemString(A&&... args) { return view().GetItemString(std::forward<A>(args)...); }
    template <class... A>
    Long Find(A&&... args) { return view().Find(std::forward<A>(args)...); }
    Integer ScrollToRow(Long row) { return view().ScrollToRow(row); }
    Long ImportFile(const String& path) { return view().ImportFile(path); }
    Long ImportString(std::string_view text, ReportView::ExtraFields extra = ReportView::ExtraFields::Dropped)
    {
        return view().ImportString(text, extra);
    }
    Integer SaveAs(const String& path, SaveAsType type, Boolean headings) { return view().SaveAs(path, type, headings); }
    Integer Update() { return view().Update(); }
    // Binds the transaction object; -1 for a null or destroyed one.
    Integer SetTransObject(Transaction* transaction);
    String Describe(const String& expression) { return view().Describe(expression); }
    String Modify(const String& expression) { return view().Modify(expression); }
    ReportView::ObjectRef Object(const String& name) { return view().Object(name); }
    // Prints the report as one job on the runtime's default printer.
    Integer Print() { return view().Print(); }

    // --- Events --------------------------------------------------------------
    // A left press on the report (the first press of a double click too):
    // position in units from the report area's corner, the row (0 outside the
    // rows) and the object under the pointer.
    virtual Long clicked(Integer xpos, Integer ypos, Long row, const Dwo& dwo) { return 0; }
    virtual Long doubleclicked(Integer xpos, Integer ypos, Long row, const Dwo& dwo) { return 0; }
    // The user changed a column: 0 takes the value, 1 refuses it and keeps
    // the editor, 2 refuses it and lets the focus go.
    virtual Long itemchanged(Long row, const Dwo& dwo, const String& data) { return 0; }
    // The column cannot take the value; it is refused (never with a message).
    virtual Long itemerror(Long row, const Dwo& dwo, const String& data) { return 0; }

    // Runtime side: the report shown (a runtime error before the control has
    // its widget or after it was destroyed).
    ReportView& view();
    ReportWidget* reportWidget() const { return report_; }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    QWidget* eventSource() override;
    void afterAttach() override;
    void applyLook() override;

private:
    void applyScrolling();
    QPointer<ReportWidget> report_;
};

// Prints a report control's report into an open print job (1 or -1).
Integer PrintReport(Long job, ReportControl* control);

} // namespace rt
