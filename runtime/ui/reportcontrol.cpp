#include "ui/reportcontrol.h"

#include "db/transaction.h"
#include "report/widget.h"

namespace rt {

ReportControl::ReportControl(std::string name) : DragObject(std::move(name), "reportcontrol")
{
    Border.assignQuiet(true);
    DataObject.onChange([this] {
        if (report_)
            report_->view().setDataObject(DataObject);
    });
    HScrollBar.onChange([this] { applyScrolling(); });
    VScrollBar.onChange([this] { applyScrolling(); });
    LiveScroll.onChange([this] { applyScrolling(); });
    // By name the events run with empty arguments.
    bindEvent("clicked", [this] { return clicked(0, 0, 0, Dwo{}); });
    bindEvent("doubleclicked", [this] { return doubleclicked(0, 0, 0, Dwo{}); });
}

ReportControl::~ReportControl()
{
    // The widget may outlive this object until its current event is over.
    if (report_) {
        report_->onClicked = nullptr;
        report_->onDoubleClicked = nullptr;
        report_->onItemChanged = nullptr;
        report_->onItemError = nullptr;
    }
}

QWidget* ReportControl::makeWidget(QWidget* parent)
{
    report_ = new ReportWidget(parent);
    // A handler may destroy this control (a click that closes the window):
    // the widget then finishes its event without it.
    ObjectRef self(this);
    report_->onClicked = [this, self](Long x, Long y, Long row, const Dwo& dwo) {
        return self.alive() ? raise("clicked", [&] { return clicked(Integer(x), Integer(y), row, dwo); }) : 0;
    };
    report_->onDoubleClicked = [this, self](Long x, Long y, Long row, const Dwo& dwo) {
        return self.alive() ? raise("doubleclicked", [&] { return doubleclicked(Integer(x), Integer(y), row, dwo); })
                             : 0;
    };
    report_->onItemChanged = [this, self](Long row, const Dwo& dwo, const String& data) {
        return self.alive() ? raise("itemchanged", [&] { return itemchanged(row, dwo, data); }) : 0;
    };
    report_->onItemError = [this, self](Long row, const Dwo& dwo, const String& data) {
        return self.alive() ? raise("itemerror", [&] { return itemerror(row, dwo, data); }) : 0;
    };
    return report_;
}

// Mouse messages arrive at the report's viewport, not at the scroll area:
// the bound user events (a press that drags the window) are raised from there.
QWidget* ReportControl::eventSource() { return report_ ? report_->viewport() : nullptr; }

void ReportControl::afterAttach()
{
    applyScrolling();
    if (!DataObject.get().empty())
        report_->view().setDataObject(DataObject);
}

void ReportControl::applyLook()
{
    DragObject::applyLook();
    if (report_)
        report_->setBorder(Border);
}

void ReportControl::applyScrolling()
{
    if (!report_)
        return;
    report_->setHScrollBar(HScrollBar);
    report_->setVScrollBar(VScrollBar);
    report_->setLiveScroll(LiveScroll);
}

ReportView& ReportControl::view()
{
    if (!report_ || !widget())
        throw RuntimeError("Report control " + ClassName() + " has no report");
    return report_->view();
}

LoadStatus ReportControl::loadStatus() const { return report_ ? report_->view().loadStatus() : LoadStatus::Empty; }

const String& ReportControl::loadError() const
{
    static const String none;
    return report_ ? report_->view().loadError() : none;
}

Integer ReportControl::SetTransObject(Transaction* transaction)
{
    if (!IsValid(transaction))
        return -1;
    return view().SetTransObject(transaction);
}

Integer PrintReport(Long job, ReportControl* control)
{
    return PrintReport(job, checked(control, "report control")->view());
}

} // namespace rt
