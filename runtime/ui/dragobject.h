#pragma once
// The base of everything placed on a window, a user object or a tab page:
// controls and drawn shapes. Text and font properties live here so that
// every control spells them alike; a control without text ignores them.
#include "ui/visual.h"

#include <QFont>
#include <QPointer>

class QShortcut;

namespace rt {

class Container;

// BorderStyle values.
enum : Integer { StyleShadowBox = 1, StyleBox = 2, StyleLowered = 5, StyleRaised = 6 };
// Alignment values.
enum : Integer { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };
// SetPosition values.
enum : Integer { ToTop = 1, ToBottom = 2, Behind = 3 };

class DragObject : public Visual {
public:
    DragObject(std::string className, std::string ancestorName);
    ~DragObject() override;

    Prop<String> Text;
    Prop<Long> TextColor{0x02000000};
    Prop<String> FaceName{"Arial"};
    Prop<Integer> TextSize{-9};   // negative: points
    Prop<Integer> Weight{400};
    Prop<Boolean> Italic;
    Prop<Boolean> Underline;
    Prop<Boolean> Border;
    Prop<Integer> BorderStyle{0};
    Prop<Integer> Alignment{AlignLeft};
    Prop<Integer> TabOrder{0};
    Prop<Boolean> FocusRectangle{true};
    // Alt with this key moves the focus to the control: the key's character
    // code, a digit or a letter of either case (49 is the key 1, 65 and 97
    // the key A); 0 and any other code give no key.
    Prop<Integer> Accelerator{0};

    // Standard control events.
    virtual Long constructor() { return 0; }
    virtual Long destructor() { return 0; }
    virtual Long clicked() { return 0; }
    virtual Long getfocus() { return 0; }
    virtual Long losefocus() { return 0; }

    // Runtime side: creates the widget under the parent container.
    void attach(Container* parent, QWidget* parentWidget);
    Container* container() const { return container_; }
    // Raises `constructor` (and those of any children), before the window opens.
    virtual void construct();
    // Raises `destructor` and frees children, then the widget.
    virtual void destruct();

    QFont font() const;
    // Chains the Tab key through the controls by their TabOrder.
    static void orderTabStops(const std::vector<DragObject*>& controls);

protected:
    // After the widget exists (user objects build their controls here).
    virtual void afterAttach() {}
    // Builds the Qt widget; called once by attach.
    virtual QWidget* makeWidget(QWidget* parent) = 0;
    // The widget that receives the input events, if not the widget itself.
    virtual QWidget* eventSource() { return nullptr; }
    void applyLook() override;
    // Text, font or colours changed.
    virtual void applyText() {}
    bool standardEvent(QEvent* e) override;
    // Runs a standard event handler so that a runtime error ends only it.
    Long raise(const char* name, const std::function<Long()>& body);
    // Clicks on a control the runtime draws itself (labels, pictures): a left
    // release inside it raises `clicked`, a double click `doubleclicked`.
    // True when the event was one of them; the handler may have closed the
    // window, so the caller touches nothing afterwards.
    bool raiseDrawnClicks(QEvent* e, const std::function<Long()>& doubleclicked);

private:
    void applyFocusPolicy();
    void applyAccelerator();
    Container* container_ = nullptr;
    bool takesFocus_ = false;
    QPointer<QShortcut> accelerator_;
};

} // namespace rt
