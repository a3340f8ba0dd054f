/*
 * Ties a control's text, font, border, tab-order and accelerator properties to the methods that
 * push them to its widget, and runs the standard events through runHandler. attach builds the
 * widget once, then applies text, visibility, focus policy and accelerator in that order before
 * afterAttach. Later property changes call the same apply methods, which do nothing while no
 * widget exists. orderTabStops links the created widgets by TabOrder once a container has
 * constructed its controls.
 */
#include "ui/dragobject.h"

#include <QMouseEvent>

#include <QEvent>
#include <QShortcut>

#include <algorithm>
#include <QWidget>

#include "core/fonts.h"
#include "ui/container.h"

namespace rt {

namespace {
// The key of an accelerator code: a digit or a letter, the small letters
// naming the same keys as the capitals; 0 for any other code.
int acceleratorKey(Integer code)
{
    // Example: code 55 ('7') gives Qt::Key_0 + 7, and 'c' (99) gives the same key as 'C',
    // Qt::Key_A + 2.
    if (code >= '0' && code <= '9')
        return Qt::Key_0 + (code - '0');
    if (code >= 'A' && code <= 'Z')
        return Qt::Key_A + (code - 'A');
    if (code >= 'a' && code <= 'z')
        return Qt::Key_A + (code - 'a');
    return 0;
}
} // namespace

DragObject::DragObject(std::string className, std::string ancestorName)
    : Visual(std::move(className), std::move(ancestorName))
{
    style_ = 0x40000000 | 0x10000000; // WS_CHILD | WS_VISIBLE
    auto text = [this] {
        nativeDirty_ = true;
        applyText();
    };
    Text.onChange(text);
    TextColor.onChange(text);
    FaceName.onChange(text);
    TextSize.onChange(text);
    Weight.onChange(text);
    Italic.onChange(text);
    Underline.onChange(text);
    auto look = [this] { applyLook(); };
    Border.onChange(look);
    BorderStyle.onChange(look);
    // Alignment uses the text handler, not the look one, so it also sets nativeDirty_ before
    // applyText.
    Alignment.onChange(text);
    bindEvent("clicked", [this] { return clicked(); });
    bindEvent("constructor", [this] { return constructor(); });
    bindEvent("destructor", [this] { return destructor(); });
    bindEvent("getfocus", [this] { return getfocus(); });
    bindEvent("losefocus", [this] { return losefocus(); });
    TabOrder.onChange([this] { applyFocusPolicy(); });
    Accelerator.onChange([this] { applyAccelerator(); });
}

DragObject::~DragObject() = default;

void DragObject::attach(Container* parent, QWidget* parentWidget)
{
    container_ = parent;
    if (parent)
        setParentObject(&parent->containerVisual());
    QWidget* w = makeWidget(parentWidget);
    setWidget(w, eventSource());
    applyText();
    applyVisible();
    // Read once from the widget's own policy before applyFocusPolicy replaces it, so a control
    // whose widget starts with NoFocus never gets click or Tab focus.
    takesFocus_ = w->focusPolicy() != Qt::NoFocus;
    applyFocusPolicy();
    applyAccelerator();
    afterAttach();
}

void DragObject::applyFocusPolicy()
{
    // Tab order 0 keeps a control out of the Tab key's round; controls that
    // never take the focus (labels, shapes) stay so.
    if (widget() && takesFocus_)
        widget()->setFocusPolicy(TabOrder == 0 ? Qt::ClickFocus : Qt::StrongFocus);
}

void DragObject::applyAccelerator()
{
    // The old shortcut goes first; the QPointer is null when there was none or when it died with
    // its widget, so this is then a no-op, and code 0 or an unknown code leaves no shortcut.
    delete accelerator_;
    const int key = acceleratorKey(Accelerator);
    if (!widget() || !key)
        return;
    // A shortcut of the control's window: Qt offers it only while the
    // control is visible and enabled, as a hidden or disabled control
    // cannot take the focus.
    accelerator_ = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))), widget());
    accelerator_->setContext(Qt::WindowShortcut);
    QObject::connect(accelerator_, &QShortcut::activated, accelerator_, [this] { SetFocus(); });
}

void DragObject::orderTabStops(const std::vector<DragObject*>& controls)
{
    // Only controls with a positive TabOrder and a widget take part, and stable_sort keeps
    // creation order among equal values: orders 20, 10, 10 on controls A, B, C chain B, C, A.
    std::vector<DragObject*> stops;
    for (DragObject* c : controls)
        if (c->TabOrder > 0 && c->widget())
            stops.push_back(c);
    std::stable_sort(stops.begin(), stops.end(),
                     [](DragObject* a, DragObject* b) { return a->TabOrder < b->TabOrder; });
    // Each stop is linked to the one after it.
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1]->widget(), stops[i]->widget());
}

void DragObject::construct()
{
    raise("constructor", [this] { return constructor(); });
}

void DragObject::destruct()
{
    // The handler runs while the widget still exists; it is freed only afterwards.
    raise("destructor", [this] { return destructor(); });
    destroyWidget();
}

QFont DragObject::font() const
{
    FontSpec wanted;
    wanted.face = FaceName;
    wanted.height = TextSize;
    wanted.weight = Weight;
    wanted.italic = Italic;
    wanted.underline = Underline;
    return makeFont(wanted);
}

void DragObject::applyLook()
{
    Visual::applyLook();
    applyText(); // native controls take their colours with their text style
}

Long DragObject::raise(const char* name, const std::function<Long()>& body)
{
    return runHandler(this, name, body);
}

bool DragObject::raiseDrawnClicks(QEvent* e, const std::function<Long()>& doubleclicked)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // A left release outside the control, after the press was dragged off, raises nothing but
        // still counts as handled.
        if (me->button() == Qt::LeftButton && widget()->rect().contains(me->position().toPoint()))
            raise("clicked", [this] { return clicked(); });
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        // Only doubleclicked is raised here, not clicked.
        raise("doubleclicked", doubleclicked);
        return true;
    }
    return false;
}

bool DragObject::standardEvent(QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        raise("getfocus", [this] { return getfocus(); });
    else if (e->type() == QEvent::FocusOut)
        raise("losefocus", [this] { return losefocus(); });
    // Always false: focus events are reported to the program but not consumed, so the widget still
    // handles them.
    return false;
}

} // namespace rt
