// Clicks with a real pointer on a scaled screen just inside and just outside
// each edge of every drawn button and skinned control of two steps: each
// control is drawn up to its edges, and the pixels it is drawn on click it
// and the pixels beside it do not. Then a press on the selected text of a
// text box, moved out of it and released: no drag of the text starts, and
// the next click acts.
//
// The scale is Qt's, fixed for a process: PointerAtScales runs this
// executable again at 1.25, 1.5 and 1.75, where PointerAtOneScale does the
// clicking (it runs only there). On X11 only (QT_QPA_PLATFORM=xcb, with
// xdotool), where the screen's pixels are the device pixels. The window lies
// where the program puts it, at a device position that is no whole number of
// logical pixels at 1.25.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "controls/buttons/uo_gradientfillbutton.h"
#include "controls/buttons/uo_imflatbutton.h"
#include "controls/skinned/uo_xpcheckbox.h"
#include "controls/skinned/uo_xpradiobutton.h"
#include "dialogs/dialog_host.h"
#include "gdi/scale.h"
#include "mainwindow/w_main_left.h"
#include "road/load.h"
#include "road/program_session.h"
#include "road/user.h"
#include "road/x_screen.h"

namespace {

// Set in the runs at one scale: the scale.
constexpr const char* kOneScale = "TAVREL_POINTER_SCALE";

std::string needsRealPointer()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "needs the X server's pointer (QT_QPA_PLATFORM=xcb)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return "needs xdotool";
    return "";
}

// The drawn buttons and skinned controls of `root`, at any depth, that the
// user can click now.
void drawnControls(rt::Object* root, std::vector<rt::DragObject*>& out)
{
    auto* container = dynamic_cast<rt::Container*>(root);
    if (!container)
        return;
    for (rt::DragObject* c : container->Control) {
        if (!c)
            continue;
        const bool drawn = dynamic_cast<uo_gradientfillbutton*>(c) || dynamic_cast<uo_imflatbutton*>(c) ||
                           dynamic_cast<uo_xpcheckbox*>(c) || dynamic_cast<uo_xpradiobutton*>(c);
        if (drawn && road::unusable(c).empty())
            out.push_back(c);
        drawnControls(c, out);
    }
}

// Counts the releases that reach the program's windows, and notes which
// controls were clicked by each release (its number, from 1). The controls'
// clicks are bound to the log instead of their actions.
class ClickLog : public QObject {
public:
    int releases = 0;
    std::map<int, std::set<rt::DragObject*>> clicked;

    void watch(rt::DragObject* control)
    {
        control->bindEvent("clicked", [this, control]() -> rt::Long {
            clicked[releases].insert(control);
            return 0;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QWindow*>(watched))
            ++releases;
        return QObject::eventFilter(watched, e);
    }
};

// Cancels every dialog the program asks for, and counts them: the clicks of
// the controls under test are bound to the log, so none should come.
struct NoDialogs : rt::dialogs::DialogHost {
    int asked = 0;
    rt::dialogs::DialogAnswer show(const rt::dialogs::DialogRequest&) override
    {
        ++asked;
        return rt::dialogs::DialogAnswer{};
    }
};

// A device pixel of the main window just inside or just outside an edge of
// a control's frame.
struct Probe {
    QPoint at;
    rt::DragObject* control;
    bool inside;
    const char* edge;
};

// The main window as the test drives it: its widget, device pixel ratio and
// origin on the X screen.
struct Screen {
    QWidget* window = nullptr;
    qreal ratio = 1;
    QPoint origin;

    // The device pixels of `w`, in the window's device pixels: where the
    // widget's edges lie, as Qt fills a rectangle of it and finds it under
    // the pointer.
    QRect frameOf(QWidget* w) const
    {
        return rt::win32::gdi::deviceRect(QRect(w->mapTo(window, QPoint(0, 0)), w->size()), ratio);
    }
    // Whether the window's shape holds device pixel `p` of the window and
    // those around it: the X server's shape follows the window's logical
    // mask within a pixel, so a probe that close to it is left out.
    bool holds(QPoint p) const
    {
        for (int dx = -2; dx <= 2; dx += 2)
            for (int dy = -2; dy <= 2; dy += 2) {
                const QPoint logical(rt::win32::gdi::logicalPixelAt((p.x() + dx) / ratio, ratio),
                                     rt::win32::gdi::logicalPixelAt((p.y() + dy) / ratio, ratio));
                if (!window->rect().contains(logical) ||
                    (!window->mask().isEmpty() && !window->mask().contains(logical)))
                    return false;
            }
        return true;
    }
};

// Whether device pixel `p` of the window lies on the title band, where a
// press drags the window and its release goes with the drag: the caption
// buttons are probed beside their edges on the window's other pixels only.
bool onBand(const Screen& screen, QPoint p)
{
    rt::DragObject* band = road::find(w_main_left, "dw_5");
    const QPoint logical(rt::win32::gdi::logicalPixelAt(p.x() / screen.ratio, screen.ratio),
                         rt::win32::gdi::logicalPixelAt(p.y() / screen.ratio, screen.ratio));
    QWidget* hit = screen.window->childAt(logical);
    return band && band->widget() && hit && (hit == band->widget() || band->widget()->isAncestorOf(hit));
}

// Whether another widget lies over `w` at device pixel `p` of the window
// (the layout puts some buttons one pixel into each other).
bool overlapped(const Screen& screen, QWidget* w, QPoint p)
{
    const QPoint logical(rt::win32::gdi::logicalPixelAt(p.x() / screen.ratio, screen.ratio),
                         rt::win32::gdi::logicalPixelAt(p.y() / screen.ratio, screen.ratio));
    return !road::covered(w, w->mapFrom(screen.window, logical)).empty();
}

// Clicks every probe with one run of xdotool; false when not every click
// reached the window.
bool clickAll(const Screen& screen, ClickLog& log, const std::vector<Probe>& probes)
{
    QStringList moves;
    for (const Probe& p : probes)
        moves << "mousemove" << QString::number(screen.origin.x() + p.at.x())
              << QString::number(screen.origin.y() + p.at.y()) << "click" << "1";
    // Off the controls again.
    moves << "mousemove" << "1279" << "1023";
    log.releases = 0;
    log.clicked.clear();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), moves);
    if (!xdotool.waitForStarted())
        return false;
    // Until every release came, or none came for two seconds after the last
    // click was made.
    for (int i = 0, quiet = 0; log.releases < int(probes.size()) && quiet < 100 && i < 6000; ++i) {
        const int before = log.releases;
        road::wait(20);
        quiet = log.releases != before || xdotool.state() != QProcess::NotRunning ? 0 : quiet + 1;
    }
    xdotool.waitForFinished();
    road::wait(200);
    return log.releases == int(probes.size());
}

// The middle half of a line of `image`, `length` pixels from `start`: the
// column `at` (`down`) or the row `at`.
std::vector<QRgb> middleOf(const QImage& image, bool down, int at, int start, int length)
{
    std::vector<QRgb> line;
    for (int i = start + length / 4; i < start + length - length / 4; ++i)
        line.push_back(image.pixel(down ? QPoint(at, i) : QPoint(i, at)) & 0xFFFFFF);
    return line;
}

// Whether the control's own surface shows on the screen up to the edge
// `edge` ('l', 'r', 't' or 'b') of its frame: that edge line of the frame
// shows the surface's edge line, along the middle of it.
std::string edgeShown(const QImage& screenImage, const Screen& screen, rt::DragObject* control, char edge)
{
    const QImage& own = control->surface();
    const QRect f = screen.frameOf(control->widget()).translated(screen.origin);
    const bool down = edge == 'l' || edge == 'r';
    const bool near = edge == 'l' || edge == 't';
    const int onScreen = down ? (near ? f.left() : f.right()) : (near ? f.top() : f.bottom());
    const int onSurface = near ? 0 : (down ? own.width() : own.height()) - 1;
    const int length = down ? std::min(f.height(), own.height()) : std::min(f.width(), own.width());
    if (middleOf(screenImage, down, onScreen, down ? f.top() : f.left(), length) ==
        middleOf(own, down, onSurface, 0, length))
        return "";
    return control->ClassName() + ": the edge '" + std::string(1, edge) + "' of the frame at " +
           std::to_string(f.x()) + ", " + std::to_string(f.y()) + " " + std::to_string(f.width()) + " x " +
           std::to_string(f.height()) + " does not show the control's own edge";
}

// Probes the edges of every drawn control on step `index`: the pixels just
// inside each edge click the control, those just outside do not.
void probeStep(const Screen& screen, ClickLog& log, rt::Tab* tab, int index)
{
    ASSERT_EQ(road::pickTab(tab, index), "");
    road::xdotool({"mousemove", "1279", "1023"});
    road::wait(300);
    std::vector<rt::DragObject*> controls;
    drawnControls(w_main_left, controls);
    ASSERT_GE(controls.size(), 3u) << "step " << index;
    const QImage screenImage = road::grabXScreen();
    ASSERT_FALSE(screenImage.isNull());
    std::vector<Probe> probes;
    for (rt::DragObject* c : controls) {
        // Only what shows on the window: no other widget covers the middle.
        QWidget* w = c->widget();
        if (!road::covered(w, w->rect().center()).empty())
            continue;
        log.watch(c);
        const QRect f = screen.frameOf(w);
        const int midX = f.center().x(), midY = f.center().y();
        for (char edge : {'l', 'r', 't', 'b'}) {
            const QPoint inner = edge == 'l' ? QPoint(f.left(), midY)
                                 : edge == 'r' ? QPoint(f.right(), midY)
                                 : edge == 't' ? QPoint(midX, f.top())
                                               : QPoint(midX, f.bottom());
            if (screen.holds(inner)) {
                EXPECT_EQ(edgeShown(screenImage, screen, c, edge), "");
            }
        }
        for (const Probe& p : {Probe{{f.left() - 1, midY}, c, false, "left"}, Probe{{f.left(), midY}, c, true, "left"},
                               Probe{{f.right(), midY}, c, true, "right"},
                               Probe{{f.right() + 1, midY}, c, false, "right"},
                               Probe{{midX, f.top() - 1}, c, false, "top"}, Probe{{midX, f.top()}, c, true, "top"},
                               Probe{{midX, f.bottom()}, c, true, "bottom"},
                               Probe{{midX, f.bottom() + 1}, c, false, "bottom"}})
            if (screen.holds(p.at) && (p.inside ? !overlapped(screen, w, p.at) : !onBand(screen, p.at)))
                probes.push_back(p);
    }
    ASSERT_TRUE(clickAll(screen, log, probes))
        << log.releases << " of " << probes.size() << " clicks reached the window, step " << index;
    int clickedInside = 0, clickedBeside = 0;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Probe& p = probes[i];
        const std::set<rt::DragObject*>& hit = log.clicked[int(i) + 1];
        const bool clicked = hit.count(p.control) == 1;
        if (clicked && p.inside)
            ++clickedInside;
        if (clicked && !p.inside)
            ++clickedBeside;
        EXPECT_EQ(clicked, p.inside) << p.control->ClassName() << ", device pixel " << p.at.x() << ", " << p.at.y()
                                     << " of the window, " << (p.inside ? "inside" : "outside") << " the " << p.edge
                                     << " edge of " << screen.frameOf(p.control->widget()).x() << ", "
                                     << screen.frameOf(p.control->widget()).y() << " "
                                     << screen.frameOf(p.control->widget()).width() << " x "
                                     << screen.frameOf(p.control->widget()).height();
        if (p.inside) {
            EXPECT_EQ(hit.size(), 1u) << "more than one control clicked at " << p.at.x() << ", " << p.at.y();
        }
    }
    std::string names;
    for (rt::DragObject* c : controls)
        names += " " + c->ClassName();
    std::printf("step %d at scale %g: %zu controls, %zu probes; %d of the inside ones clicked, %d of the outside "
                "ones;%s\n",
                index, screen.ratio, controls.size(), probes.size(), clickedInside, clickedBeside, names.c_str());
}

// Presses on the selected text of `edit`, moves the pointer in one step out
// of it and releases there, then clicks `next`: a drag of the text never
// starts, and the click acts.
std::string pressOnSelectionAndLeave(const Screen& screen, ClickLog& log, rt::DragObject* edit,
                                     rt::DragObject* next)
{
    auto* box = qobject_cast<QPlainTextEdit*>(edit->widget());
    if (!box)
        return "the box is no plain text box";
    box->setFocus();
    box->selectAll();
    road::wait(100);
    if (!box->textCursor().hasSelection())
        return "nothing is selected";
    // A drag loop that starts is cancelled from inside it, so that the test
    // fails instead of waiting for it for good.
    bool dragged = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!qApp->findChildren<QDrag*>().isEmpty() || !screen.window->findChildren<QDrag*>().isEmpty()) {
            dragged = true;
            QDrag::cancel();
        }
    });
    watch.start(50);
    const QRect onText = box->cursorRect(QTextCursor(box->document()));
    const QPoint at = box->viewport()->mapTo(screen.window, onText.center() + QPoint(4, 0));
    const QPoint press(rt::win32::gdi::devicePos(at.x(), screen.ratio), rt::win32::gdi::devicePos(at.y(), screen.ratio));
    const QRect frame = screen.frameOf(box);
    const QPoint out(press.x(), std::max(press.y() + 40, frame.bottom() + 8));
    const QRect button = screen.frameOf(next->widget());
    log.releases = 0;
    log.clicked.clear();
    log.watch(next);
    const QPoint o = screen.origin;
    road::xdotool({"mousemove", QString::number(o.x() + press.x()), QString::number(o.y() + press.y()), "mousedown",
                   "1", "mousemove", QString::number(o.x() + out.x()), QString::number(o.y() + out.y()), "mouseup",
                   "1"});
    for (int i = 0; i < 100 && log.releases < 1; ++i)
        road::wait(20);
    road::xdotool({"mousemove", QString::number(o.x() + button.center().x()),
                   QString::number(o.y() + button.center().y()), "click", "1"});
    for (int i = 0; i < 250 && log.releases < 2; ++i)
        road::wait(20);
    road::wait(100);
    watch.stop();
    road::xdotool({"mousemove", "1279", "1023"});
    if (dragged)
        return "a drag of the text started";
    if (log.releases != 2)
        return "the releases reached the window " + std::to_string(log.releases) + " times of 2";
    if (log.clicked[2].count(next) != 1)
        return "the click after the press on the text did not act";
    return "";
}

} // namespace
TEST(PointerAtScales, EveryFramePixelClicksAndNoneBesideIt)
{
    if (std::getenv(kOneScale))
        GTEST_SKIP() << "the run at one scale is under way";
    if (std::string why = needsRealPointer(); !why.empty())
        GTEST_SKIP() << why;
    for (const char* scale : {"1.25", "1.5", "1.75"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        env.insert(QString::fromLatin1(kOneScale), QString::fromLatin1(scale));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=PointerAtOneScale.*"), QStringLiteral("--gtest_brief=1")});
        ASSERT_TRUE(run.waitForFinished(180000)) << "the run at scale " << scale << " did not end";
        const QString output = QString::fromLocal8Bit(run.readAll());
        EXPECT_TRUE(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
            << "at scale " << scale << ":\n" << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String("PASSED  ] 1 test")))
            << "at scale " << scale << " nothing was clicked:\n" << output.toStdString();
    }
}

TEST(PointerAtOneScale, EdgesOfEveryDrawnControlAndAPressOnSelectedText)
{
    if (!std::getenv(kOneScale))
        GTEST_SKIP() << "runs inside PointerAtScales, at one scale";
    if (std::string why = needsRealPointer(); !why.empty())
        GTEST_SKIP() << why;
    // Presses close together in time at neighbouring pixels stay single
    // clicks.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    NoDialogs dialogs;
    ClickLog log;
    road::ProgramSession program(dialogs);
    ASSERT_TRUE(program.folder().isValid());
    for (int i = 0; i < 200 && !(rt::IsValid(w_main_left) && w_main_left->widget()->window()->isVisible()); ++i)
        road::wait(50);
    ASSERT_TRUE(rt::IsValid(w_main_left)) << "the main window did not open";
    auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
    ASSERT_NE(tab, nullptr);
    Screen screen;
    screen.window = w_main_left->widget()->window();
    for (int i = 0; i < 200 && !screen.window->windowHandle()->isExposed(); ++i)
        road::wait(50);
    screen.ratio = screen.window->devicePixelRatioF();
    ASSERT_EQ(screen.ratio, std::atof(std::getenv(kOneScale)));
    const std::optional<QPoint> origin = road::xWindowOrigin(screen.window->winId());
    ASSERT_TRUE(origin.has_value());
    screen.origin = *origin;
    std::printf("the window at %d, %d\n", origin->x(), origin->y());
    qApp->installEventFilter(&log);
    // "Select Folder", and "Edit Cover" with its two skinned switches.
    for (int step : {2, 6}) {
        SCOPED_TRACE("step " + std::to_string(step));
        probeStep(screen, log, tab, step);
    }
    // The title box of "File List", idle and with every core busy; the
    // next click goes to the step's next-step button.
    ASSERT_EQ(road::pickTab(tab, 4), "");
    rt::DragObject* title = road::find(w_main_left, "tab_1.tabpage_3.mle_title");
    rt::DragObject* next = road::find(w_main_left, "tab_1.tabpage_3.cb_txt_nextstep");
    ASSERT_EQ(road::unusable(title), "");
    ASSERT_EQ(road::unusable(next), "");
    ASSERT_EQ(road::typeInto(title, "A disc title"), "");
    for (bool busy : {false, true}) {
        std::unique_ptr<road::Load> load = busy ? std::make_unique<road::Load>() : nullptr;
        EXPECT_EQ(pressOnSelectionAndLeave(screen, log, title, next), "") << (busy ? "busy" : "idle");
    }
    qApp->removeEventFilter(&log);
    EXPECT_EQ(dialogs.asked, 0);
}
