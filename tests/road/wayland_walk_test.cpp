// A short walk on a Wayland compositor, where only the compositor places
// windows and the mask of a window takes only its input away: the shaped
// windows show nothing outside their shape in their own rendering, a press
// on the main window's title band hands the move to the compositor and
// leaves no button held, a press on a drawn button dragged off the window
// and released there does not click it, a step changes and the program ends
// with its fade. Nothing on the way asks for what Wayland refuses (a mouse
// grab of a window that is no popup, a window opacity). The pointer is a
// real one that xdotool drives on the X server the compositor draws on
// (scripts/wayland_walk.sh sets that up); elsewhere the walk is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMessageLogContext>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/w_logo.h"
#include "controls/drawncontrol.h"
#include "mainwindow/w_main_left.h"
#include "road/answers.h"
#include "road/program_session.h"
#include "road/user.h"
#include "win32/input_state.h"

namespace {

// Runs the event loop until `done` holds, for at most `ms` milliseconds.
bool waitFor(const std::function<bool()>& done, int ms)
{
    for (int waited = 0; !done() && waited < ms; waited += 20)
        road::wait(20);
    return done();
}

// The pixels of the window's own rendering that disagree with its shape:
// transparent inside the region, or anything but transparent outside it.
int pixelsOffShape(QWidget* window)
{
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage inside(shown.size(), QImage::Format_ARGB32);
    inside.fill(Qt::transparent);
    {
        QPainter p(&inside);
        p.setClipRegion(window->mask());
        p.fillRect(inside.rect(), Qt::black);
    }
    int off = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qAlpha(shown.pixel(x, y)) != qAlpha(inside.pixel(x, y)))
                ++off;
    return off;
}

// The real pointer on the X server the compositor draws its output on, at
// the X screen's origin. Nothing here counts on the machine's speed: a step
// is repeated until the program reports that it arrived, within a bound
// generous enough for a busy machine.
class RealPointer {
public:
    // The pointer onto `at` (output pixels) until `arrived` holds. Each try
    // comes from a pixel beside `at`, so that its last step is a move over
    // the window, which reaches the program as a move whatever came before.
    // An entry alone may not: the compositor may send the pointer's leave
    // and its new entry together, and Qt then folds the two into one that
    // enters no widget; and a move to where the compositor already has the
    // pointer sends nothing at all.
    bool enter(QPoint at, const std::function<bool()>& arrived)
    {
        for (int attempt = 0; attempt < kEntryAttempts; ++attempt) {
            if (!moveTo(at + QPoint(attempt % 2 ? 2 : -2, 1)))
                return false;
            road::wait(50);
            if (!moveTo(at))
                return false;
            if (waitFor(arrived, kEntryPatience))
                return true;
        }
        return false;
    }

    // The left button down at `at` until `pressed` holds. A press that did
    // not arrive within a long while is let go, and the pointer moves over
    // the window again before the next (a long while, for a press that is
    // only late would come with its release and click).
    bool press(QPoint at, const std::function<bool()>& pressed)
    {
        for (int attempt = 0; attempt < kPressAttempts; ++attempt) {
            if (!road::xdotool({"mousedown", "1"}))
                return false;
            if (waitFor(pressed, kPressPatience))
                return true;
            road::xdotool({"mouseup", "1"});
            if (!moveTo(at + QPoint(2, 1)) || !moveTo(at))
                return false;
            road::wait(200);
        }
        return false;
    }

    bool moveTo(QPoint at) { return road::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}); }

private:
    static constexpr int kEntryAttempts = 10, kEntryPatience = 3000;
    static constexpr int kPressAttempts = 3, kPressPatience = 10000;
};

// Counts the messages in which the platform refuses what the program asked
// of it; every message goes on to the handler that was there before.
struct Refusals {
    static inline int grabs = 0, opacities = 0;
    static inline QtMessageHandler previous = nullptr;

    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text.contains(QLatin1String("grabbing the mouse only for popup windows")))
            ++grabs;
        if (text.contains(QLatin1String("does not support setting window opacity")))
            ++opacities;
        if (previous)
            previous(type, context, text);
    }
    Refusals()
    {
        grabs = opacities = 0;
        previous = qInstallMessageHandler(handler);
    }
    ~Refusals() { qInstallMessageHandler(previous); }
};

// Counts what the compositor delivers to the program: pointer moves (an
// entry counts as one) and presses.
class PointerWatch : public QObject {
public:
    int moves = 0, presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
            ++moves;
        else if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

TEST(WaylandWalk, ShapesShowAndTheTitleBandHandsTheMoveToTheCompositor)
{
    if (std::string why = road::whyNoWaylandWalk(); !why.empty())
        GTEST_SKIP() << why;

    Refusals refusals;
    road::Answers answers;
    road::ProgramSession program(answers);
    ASSERT_TRUE(program.folder().isValid());

    // The start window, then the main window a second later: each shows its
    // shape and nothing beside it. The start window is looked at before any
    // event runs: its second may be over at the first.
    ASSERT_TRUE(rt::IsValid(w_logo));
    EXPECT_EQ(pixelsOffShape(w_logo->widget()->window()), 0) << "the start window";
    ASSERT_TRUE(waitFor([] { return rt::IsValid(w_main_left) && !rt::IsValid(w_logo); }, 5000));
    QWidget* window = w_main_left->widget()->window();
    ASSERT_TRUE(waitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000));
    road::settle();
    EXPECT_FALSE(window->mask().isEmpty());
    EXPECT_EQ(pixelsOffShape(window), 0) << "the main window";

    // The pointer onto the title band.
    auto* band = dynamic_cast<rt::ReportControl*>(road::find(w_main_left, "dw_5"));
    ASSERT_NE(band, nullptr);
    const QSize output = window->screen()->geometry().size();
    const QPoint origin = road::onXScreen(window, QPoint(0, 0));
    const QPoint at = road::onXScreen(band->widget(), QPoint(300, 30));
    RealPointer pointer;
    PointerWatch watch;
    qApp->installEventFilter(&watch);
    ASSERT_TRUE(pointer.enter(at, [&] { return watch.moves > 0; })) << "the pointer never reached the window";
    road::settle();

    // The press: the compositor takes the move, no loop of ours follows the
    // mouse, and the button does not count as held while it is (its release
    // goes to the compositor; a press that reached anything but the band
    // would count as held).
    bool ownLoop = false;
    rt::win32::onNextDragLoop([&] {
        ownLoop = true;
        road::xdotool({"mouseup", "1"}); // lets the loop end
    });
    EXPECT_TRUE(pointer.press(at, [&] { return watch.presses > 0; })) << "the press never reached the window";
    road::wait(200);
    EXPECT_FALSE(ownLoop) << "the compositor did not take the move";
    EXPECT_FALSE(rt::win32::keyIsDown(1)) << "the left button still counts as held after the move";
    ASSERT_TRUE(road::xdotool({"mouseup", "1"}));
    road::wait(200);
    rt::win32::onNextDragLoop(nullptr);
    EXPECT_FALSE(rt::win32::keyIsDown(1));
    qApp->removeEventFilter(&watch);

    // A drawn button pressed, dragged off the window and let go there: the
    // leave cancels the press, and the release, which the compositor still
    // sends to the window, clicks nothing ("About" would open a window).
    auto* about = dynamic_cast<drawncontrol<rt::CommandButton>*>(road::find(w_main_left, "cb_info"));
    ASSERT_NE(about, nullptr);
    const QPoint onButton = road::onXScreen(about->widget(), about->widget()->rect().center());
    QPoint off; // beside the window, on the output
    for (QPoint p : {QPoint(onButton.x(), origin.y() + window->height() + 30), QPoint(onButton.x(), origin.y() - 30),
                     QPoint(origin.x() - 30, onButton.y()), QPoint(origin.x() + window->width() + 30, onButton.y())})
        if (QRect(QPoint(5, 5), output - QSize(10, 10)).contains(p)) {
            off = p;
            break;
        }
    ASSERT_FALSE(off.isNull()) << "the window leaves no room beside it on the output";
    const std::size_t windowsBefore = rt::Window::openWindows().size();
    ASSERT_TRUE(pointer.enter(onButton, [&] { return bool(about->ib_captured); }))
        << "the pointer never reached the drawn button";
    ASSERT_TRUE(pointer.press(onButton, [&] { return bool(about->ib_pushdown); }))
        << "the press never reached the drawn button";
    ASSERT_TRUE(pointer.moveTo(off));
    EXPECT_TRUE(waitFor([&] { return !about->ib_pushdown && !about->ib_captured; }, 20000))
        << "the drawn button stayed pressed with the pointer off the window";
    ASSERT_TRUE(road::xdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitFor([] { return !rt::win32::keyIsDown(1); }, 20000)) << "the release never reached the window";
    road::wait(200);
    road::settle();
    EXPECT_FALSE(about->ib_pushdown);
    EXPECT_FALSE(about->ib_captured);
    EXPECT_EQ(rt::Window::openWindows().size(), windowsBefore) << "the release off the window clicked the button";

    // A step change on the tab strip, and the window still shows its shape.
    auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(road::pickTab(tab, 8), "");
    EXPECT_EQ(int(tab->SelectedTab), 8);
    road::settle();
    EXPECT_EQ(pixelsOffShape(window), 0) << "the main window on another step";

    // The system's close command; the program's end ends the application's
    // event loop. That loop is the application's own, run here: when it
    // returns, Qt takes the end back, and the event loops of the tests after
    // this one run again (after an end in a loop of our own, every later
    // loop would return at once).
    QTimer::singleShot(0, [] {
        if (rt::IsValid(w_main_left))
            w_main_left->widget()->window()->close();
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    bound.start(5000);
    EXPECT_NE(QCoreApplication::exec(), 99) << "the program did not end after its main window closed";
    bound.stop();
    road::settle();
    EXPECT_TRUE(rt::Window::openWindows().empty());
    for (const std::string& p : answers.takeProblems())
        ADD_FAILURE() << p;
    EXPECT_EQ(Refusals::grabs, 0) << "mouse grabs that the platform refused";
    EXPECT_EQ(Refusals::opacities, 0) << "window opacities that the platform refused";
}
