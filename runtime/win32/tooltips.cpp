/*
 * Emulates the common-control tooltip window on Qt widgets. CreateWindowExA builds a TooltipWindow
 * for the tooltip class, registers it for a handle and keeps it in a process-wide list until
 * DestroyWindow, and tooltipMessage routes each message to it by handle. Tools are kept by (hwnd,
 * id) with their rectangle and a copy of their text. A relayed mouse move picks the tool under the
 * point and starts the initial timer, whose expiry shows the label and starts the autopop timer;
 * leaving the tool, clicking in it or leaving its widget hides the label again. Tracking mode
 * instead shows the tip at a set position with no timers and ignores relayed events until it is
 * switched off.
 */
#include "win32/tooltips.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <cctype>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "win32/memory.h"
#include "win32/user32.h"
#include "win32/window_target.h"

namespace rt::win32 {

namespace {

// textOf turns this marker into an empty text, and show hides a tool with empty text, so such a
// tool never appears.
constexpr ULong LPSTR_TEXTCALLBACKA = 0xFFFFFFFF;
// With this flag the tool's id is itself a window handle, and that window's whole client area is
// the tool.
constexpr ULong TTF_IDISHWND = 0x0001;
constexpr ULong TTF_TRACK = 0x0020;
enum { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };

// rect is in the client pixels of hwnd and goes unused for TTF_IDISHWND tools; text is copied when
// the tool is added or updated, so later changes to the caller's buffer are not seen.
struct Tool {
    ULong hwnd = 0;
    ULong id = 0;
    ULong flags = 0;
    RECT rect;
    std::string text;
};

// Hides the tip when the pointer leaves a tool's window or clicks in it, for
// controls that stop relaying moves once the pointer is gone.
class LeaveWatcher : public QObject {
public:
    explicit LeaveWatcher(std::function<void()> hide) : hide_(std::move(hide)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress)
            hide_();
        // The base result is returned, so the Leave or press still reaches the watched widget.
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> hide_;
};

class TooltipWindow : public WindowTarget {
public:
    explicit TooltipWindow(ULong style) : style_(style)
    {
        // The label has no parent, so the destructor deletes it explicitly.
        label_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        label_->setMargin(3);
        label_->setWordWrap(false);
        label_->setStyleSheet(style & TTS_BALLOON
                                  ? "QLabel { background: #FFFFE1; color: black; border: 1px solid black;"
                                    " border-radius: 6px; padding: 4px; }"
                                  : "QLabel { background: #FFFFE1; color: black; border: 1px solid black; }");
    }
    void watch(ULong hwnd)
    {
        // Handles without a widget get no watcher; their tips end only through relayed moves and
        // clicks.
        WindowTarget* t = windowFromHandle(hwnd);
        if (t && t->widget())
            t->widget()->installEventFilter(&leaveWatcher_);
    }
    ~TooltipWindow() override { delete label_; }

    rt::Object* owner() override { return nullptr; }
    QWidget* widget() override { return label_; }
    QImage& surface() override { return surface_; }
    void showSurface() override {}
    ULong styleWord() const override { return style_; }
    void setStyleWord(ULong style) override { style_ = style; }
    ULong exStyleWord() const override { return exStyle_; }
    void setExStyleWord(ULong style) override { exStyle_ = style; }
    void setWindowRegion(const std::optional<QRegion>&) override {}
    std::optional<QRegion> windowRegion() const override { return std::nullopt; }

    Long message(ULong msg, ULong wParam, ULong lParam, const void* record);
    TooltipStatus status() const;

private:
    Long addTool(const TOOLINFOA& info);
    void deleteTool(const TOOLINFOA& info);
    void updateText(const TOOLINFOA& info);
    void track(bool on, const TOOLINFOA& info);
    void setDelay(ULong which, int ms);
    Tool* find(ULong hwnd, ULong id);
    Tool* toolAt(ULong hwnd, POINT pt);
    void relay(const MSG& m);
    void show();
    void hide();
    QString shownText(const std::string& text) const;

    ULong style_;
    ULong exStyle_ = 0;
    QImage surface_;
    QLabel* label_;
    std::vector<Tool> tools_;
    ULong currentHwnd_ = 0, currentId_ = 0;
    bool tracking_ = false;
    QPoint trackPos_;
    // Each delay runs once per start, on the runtime's clock.
    clock::RepeatingTimer initial_{[this] {
        // Stopping first makes the repeating timer fire once per start.
        initial_.stop();
        show();
    }};
    clock::RepeatingTimer autopop_{[this] { hide(); }};
    int initialDelay_ = 500, autopopDelay_ = 5000;
    int maxWidth_ = -1;
    // While tracking, leaving the tool's widget keeps the tip up; otherwise it hides and forgets
    // the current tool, so the next move over it starts a fresh delay.
    LeaveWatcher leaveWatcher_{[this] {
        if (!tracking_) {
            hide();
            currentHwnd_ = currentId_ = 0;
        }
    }};
};

// Kept for the whole run (never destroyed after the application object).
std::vector<std::unique_ptr<TooltipWindow>>& windows()
{
    // Allocated once and never deleted.
    static auto* w = new std::vector<std::unique_ptr<TooltipWindow>>;
    return *w;
}

TooltipWindow* tooltipOf(ULong hwnd)
{
    // A handle belongs to a tooltip only if its registered target is one of the owned windows; any
    // other handle yields null.
    WindowTarget* t = windowFromHandle(hwnd);
    for (auto& w : windows())
        if (w.get() == t)
            return w.get();
    return nullptr;
}

// A TOOLINFOA from the caller's record or from the address in lParam.
TOOLINFOA toolInfo(ULong lParam, const void* record)
{
    TOOLINFOA info;
    if (record) {
        info = *static_cast<const TOOLINFOA*>(record);
    } else {
        // The first four bytes give cbSize, which caps the second read: a cbSize of 2 still reads
        // 4 bytes, and one larger than the record reads only sizeof info.
        memory::read(lParam, &info, 4);
        memory::read(lParam, &info, std::min<ULong>(std::max<ULong>(info.cbSize, 4), sizeof info));
    }
    return info;
}

std::string textOf(const TOOLINFOA& info)
{
    if (info.lpszText == 0 || info.lpszText == LPSTR_TEXTCALLBACKA)
        return {};
    return memory::textAt(info.lpszText);
}

Tool* TooltipWindow::find(ULong hwnd, ULong id)
{
    for (auto& t : tools_)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

Tool* TooltipWindow::toolAt(ULong hwnd, POINT pt)
{
    for (auto& t : tools_) {
        // Such a tool matches when the relayed window is the tool's id and the point lies in its
        // current client rectangle.
        if (t.flags & TTF_IDISHWND) {
            RECT client;
            if (t.id == hwnd && GetClientRect(t.id, client) && PtInRect(client, pt))
                return &t;
        } else if (t.hwnd == hwnd && PtInRect(t.rect, pt)) {
            return &t;
        }
    }
    return nullptr;
}

QString TooltipWindow::shownText(const std::string& text) const
{
    QString s = QString::fromUtf8(text);
    // "Save && Exit" becomes "Save & Exit", "&File" becomes "File", and a trailing lone "&" is
    // dropped.
    if (!(style_ & TTS_NOPREFIX)) { // "&&" shows "&", a single "&" nothing
        QString out;
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] == u'&' && i + 1 < s.size())
                ++i;
            else if (s[i] == u'&')
                continue;
            out.append(s[i]);
        }
        s = out;
    }
    return s;
}

void TooltipWindow::show()
{
    // A tool deleted while the initial timer ran, or one with no text, ends in hide, so a late
    // timer firing shows nothing.
    Tool* t = find(currentHwnd_, currentId_);
    if (!t || t->text.empty()) {
        hide();
        return;
    }
    label_->setText(shownText(t->text));
    // A positive maximum width turns on wrapping at that width.
    if (maxWidth_ > 0) {
        label_->setWordWrap(true);
        label_->setMaximumWidth(maxWidth_);
    }
    label_->adjustSize();
    // An untracked tip opens 20 pixels below the pointer.
    label_->move(tracking_ ? trackPos_ : QCursor::pos() + QPoint(0, 20));
    label_->show();
    // Tracked tips get no autopop; they stay until tracking is switched off.
    if (!tracking_)
        autopop_.start(autopopDelay_);
}

void TooltipWindow::hide()
{
    initial_.stop();
    autopop_.stop();
    label_->hide();
}

void TooltipWindow::relay(const MSG& m)
{
    if (tracking_)
        return;
    if (m.message != WM_MOUSEMOVE) {
        if (m.message >= WM_LBUTTONDOWN && m.message <= 0x020E) { // a click ends the tip
            hide();
            currentHwnd_ = currentId_ = 0;
        }
        return;
    }
    // lParam packs x in the low word and y in the high word, both signed: 0xFFFF0005 gives (5,
    // -1).
    POINT pt{Long(std::int16_t(m.lParam & 0xFFFF)), Long(std::int16_t(m.lParam >> 16))};
    Tool* t = toolAt(m.hwnd, pt);
    if (!t) {
        hide();
        currentHwnd_ = currentId_ = 0;
        return;
    }
    // Moving within the same tool neither restarts nor resets the delay; once autopop has hidden
    // the tip, though, the next move over it starts the delay again.
    if (t->hwnd == currentHwnd_ && t->id == currentId_ && (label_->isVisible() || initial_.isActive()))
        return; // still over the same tool
    hide();
    currentHwnd_ = t->hwnd;
    currentId_ = t->id;
    initial_.start(initialDelay_);
}

Long TooltipWindow::message(ULong msg, ULong wParam, ULong lParam, const void* record)
{
    switch (msg) {
    case TTM_ADDTOOLA: return addTool(toolInfo(lParam, record));
    case TTM_DELTOOLA: deleteTool(toolInfo(lParam, record)); return 0;
    case TTM_NEWTOOLRECTA: {
        TOOLINFOA info = toolInfo(lParam, record);
        if (Tool* t = find(info.hwnd, info.uId))
            t->rect = info.rect;
        return 0;
    }
    case TTM_UPDATETIPTEXTA: updateText(toolInfo(lParam, record)); return 0;
    case TTM_RELAYEVENT: {
        MSG m;
        if (record)
            m = *static_cast<const MSG*>(record);
        else
            memory::read(lParam, &m, sizeof m);
        relay(m);
        return 0;
    }
    case TTM_TRACKACTIVATE: track(wParam != 0, toolInfo(lParam, record)); return 0;
    case TTM_TRACKPOSITION:
        // Same signed packing as a mouse lParam; the label moves now only if a tracked tip is
        // showing, otherwise the position waits for show.
        trackPos_ = QPoint(std::int16_t(lParam & 0xFFFF), std::int16_t(lParam >> 16));
        if (tracking_ && label_->isVisible())
            label_->move(trackPos_);
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        Long previous = maxWidth_;
        // The previous width is returned, -1 before any setting.
        maxWidth_ = Long(lParam);
        return previous;
    }
    // The low word is read as signed, so 0xFFFF becomes -1 and restores that delay's default.
    case TTM_SETDELAYTIME: setDelay(wParam, int(std::int16_t(lParam & 0xFFFF))); return 0;
    case WM_SETFONT:
        if (gdi::Font* f = gdi::font(wParam)) {
            QFont qf = f->font;
            qf.setStyleStrategy(QFont::PreferDefault);
            label_->setFont(qf);
        }
        return 0;
    default:
        return 0;
    }
}

Long TooltipWindow::addTool(const TOOLINFOA& info)
{
    // A record shorter than 40 bytes adds nothing and returns 0; success returns 1.
    if (info.cbSize < 40)
        return 0;
    Tool tool{info.hwnd, info.uId, info.uFlags, info.rect, textOf(info)};
    // Adding an existing (hwnd, id) pair replaces that tool instead of adding a second one.
    if (Tool* existing = find(tool.hwnd, tool.id))
        *existing = tool;
    else
        tools_.push_back(tool);
    // For TTF_IDISHWND tools the pointer is over the window named by id, so that window is
    // watched.
    watch(tool.flags & TTF_IDISHWND ? tool.id : tool.hwnd);
    return 1;
}

void TooltipWindow::deleteTool(const TOOLINFOA& info)
{
    tools_.erase(std::remove_if(tools_.begin(), tools_.end(),
                                [&](const Tool& t) { return t.hwnd == info.hwnd && t.id == info.uId; }),
                 tools_.end());
    // The current pair is kept; a later show no longer finds the tool and hides.
    if (currentHwnd_ == info.hwnd && currentId_ == info.uId)
        hide();
}

void TooltipWindow::updateText(const TOOLINFOA& info)
{
    if (Tool* t = find(info.hwnd, info.uId)) {
        t->text = textOf(info);
        // The label is refreshed only when the updated tool is the one on screen.
        if (label_->isVisible() && currentHwnd_ == t->hwnd && currentId_ == t->id)
            show();
    }
}

void TooltipWindow::track(bool on, const TOOLINFOA& info)
{
    // Switching on for an unknown tool behaves like switching off: tracking ends and the tip
    // hides.
    if (on && find(info.hwnd, info.uId)) {
        tracking_ = true;
        currentHwnd_ = info.hwnd;
        currentId_ = info.uId;
        show();
    } else {
        tracking_ = false;
        hide();
    }
}

// A negative time gives back the default of that delay.
void TooltipWindow::setDelay(ULong which, int ms)
{
    // TTDT_RESHOW and other values change nothing.
    if (which == TTDT_INITIAL)
        initialDelay_ = ms < 0 ? 500 : ms;
    else if (which == TTDT_AUTOPOP)
        autopopDelay_ = ms < 0 ? 5000 : ms;
    else if (which == TTDT_AUTOMATIC) {
        initialDelay_ = ms < 0 ? 500 : ms;
        // The automatic setting derives autopop as ten times the initial delay: 300 ms gives 3000
        // ms.
        autopopDelay_ = ms < 0 ? 5000 : ms * 10;
    }
}

TooltipStatus TooltipWindow::status() const
{
    TooltipStatus s;
    s.style = style_;
    s.toolCount = int(tools_.size());
    s.currentHwnd = currentHwnd_;
    s.currentId = currentId_;
    // currentText stays empty when no tool is current or the current one was deleted.
    for (const auto& t : tools_)
        if (t.hwnd == currentHwnd_ && t.id == currentId_)
            s.currentText = t.text;
    s.pending = initial_.isActive();
    s.shown = label_->isVisible();
    return s;
}

} // namespace

bool isTooltipWindow(ULong hwnd)
{
    return tooltipOf(hwnd) != nullptr;
}

Long tooltipMessage(ULong hwnd, ULong message, ULong wParam, ULong lParam, const void* record)
{
    TooltipWindow* w = tooltipOf(hwnd);
    // Messages to handles that are not tooltips answer 0.
    return w ? w->message(message, wParam, lParam, record) : 0;
}

std::optional<TooltipStatus> tooltipStatus(ULong hwnd)
{
    TooltipWindow* w = tooltipOf(hwnd);
    if (!w)
        return std::nullopt;
    return w->status();
}

// Tooltip windows need no setup beyond CreateWindowExA.
void InitCommonControls() {}

HWND CreateWindowExA(ULong exStyle, const std::string& className, ULong, ULong style, Long, Long, Long, Long,
                     HWND, ULong, ULong, ULong)
{
    std::string cls = className;
    // The class name is compared case-insensitively, so "Tooltips_Class32" matches too.
    std::transform(cls.begin(), cls.end(), cls.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (cls != "tooltips_class32")
        return 0; // the only window class the program creates itself
    auto w = std::make_unique<TooltipWindow>(style);
    w->setExStyleWord(exStyle);
    // The handle is registered while the unique_ptr still owns the window, which then passes to
    // the list and lives until DestroyWindow.
    HWND h = registerWindow(w.get());
    windows().push_back(std::move(w));
    return h;
}

Boolean DestroyWindow(HWND hwnd)
{
    TooltipWindow* w = tooltipOf(hwnd);
    if (!w)
        return false;
    // The handle is unregistered before the erase destroys the window and its label.
    unregisterWindow(hwnd);
    auto& all = windows();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& p) { return p.get() == w; }), all.end());
    return true;
}

} // namespace rt::win32
