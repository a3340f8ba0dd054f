// A short walk on a Wayland compositor, where only the compositor places
// windows and the mask of a window takes only its input away: the shaped
// windows show nothing outside their shape in their own rendering, a press
// on the main window's title band hands the move to the compositor and
// leaves no button held, a step changes and the program ends. The pointer is
// a real one that xdotool drives on the X server the compositor draws on
// (scripts/wayland_walk.sh sets that up); elsewhere the walk is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/tavrel.h"
#include "app/w_logo.h"
#include "core/startup.h"
#include "mainwindow/w_main_left.h"
#include "road/answers.h"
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

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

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
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        GTEST_SKIP() << "runs on a Wayland compositor only";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs xdotool and the X server the compositor draws on";

    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const char* savedHome = std::getenv("TAVREL_HOME");
    const std::string home = savedHome ? savedHome : "";
    setenv("TAVREL_HOME", (tmp.path() + "/home").toStdString().c_str(), 1);
    road::Answers answers;
    auto host = std::make_unique<rt::dialogs::ScopedDialogHost>(answers);

    rt::startRuntime("");
    auto app = std::make_unique<tavrel>();
    rt::runHandler(app.get(), "create", [&] { app->create(); return rt::Long(0); });
    rt::runHandler(app.get(), "open", [&] { app->open(""); return rt::Long(0); });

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

    // The pointer onto the title band: the compositor centres the window on
    // its output, which lies at the X screen's origin.
    auto* band = dynamic_cast<rt::ReportControl*>(road::find(w_main_left, "dw_5"));
    ASSERT_NE(band, nullptr);
    const QPoint onBand = band->widget()->mapTo(window, QPoint(300, 30));
    const QSize output = window->screen()->geometry().size();
    const QPoint at = QPoint((output.width() - window->width()) / 2, (output.height() - window->height()) / 2) + onBand;
    PointerWatch watch;
    qApp->installEventFilter(&watch);
    // From outside the output first, so that the compositor sees the
    // pointer come in.
    ASSERT_TRUE(xdotool({"mousemove", QString::number(output.width() + 20), QString::number(output.height() + 20)}));
    road::wait(100);
    ASSERT_TRUE(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
    ASSERT_TRUE(waitFor([&] { return watch.moves > 0; }, 3000)) << "the pointer never reached the window";
    road::settle();

    // The press: the compositor takes the move, no loop of ours follows the
    // mouse, and the button does not count as held while it is (its release
    // goes to the compositor; a press that reached anything but the band
    // would count as held).
    bool ownLoop = false;
    rt::win32::onNextDragLoop([&] {
        ownLoop = true;
        xdotool({"mouseup", "1"}); // lets the loop end
    });
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    EXPECT_TRUE(waitFor([&] { return watch.presses > 0; }, 3000)) << "the press never reached the window";
    road::wait(200);
    EXPECT_FALSE(ownLoop) << "the compositor did not take the move";
    EXPECT_FALSE(rt::win32::keyIsDown(1)) << "the left button still counts as held after the move";
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    road::wait(200);
    rt::win32::onNextDragLoop(nullptr);
    EXPECT_FALSE(rt::win32::keyIsDown(1));
    qApp->removeEventFilter(&watch);

    // A step change on the tab strip, and the window still shows its shape.
    auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(road::pickTab(tab, 8), "");
    EXPECT_EQ(int(tab->SelectedTab), 8);
    road::settle();
    EXPECT_EQ(pixelsOffShape(window), 0) << "the main window on another step";

    // The system's close command; the program's end ends the event loop.
    QEventLoop loop;
    QTimer::singleShot(0, [] {
        if (rt::IsValid(w_main_left))
            w_main_left->widget()->window()->close();
    });
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(99); });
    EXPECT_NE(loop.exec(), 99) << "the program did not end after its main window closed";
    road::settle();
    EXPECT_TRUE(rt::Window::openWindows().empty());
    for (const std::string& p : answers.takeProblems())
        ADD_FAILURE() << p;

    if (rt::IsValid(w_main_left))
        rt::Close(w_main_left);
    road::settle();
    rt::runHandler(app.get(), "destroy", [&] { app->destroy(); return rt::Long(0); });
    road::settle();
    host.reset();
    if (home.empty())
        unsetenv("TAVREL_HOME");
    else
        setenv("TAVREL_HOME", home.c_str(), 1);
}
