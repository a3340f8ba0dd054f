// A press on a drawn button that is let go off the button, right after a
// dialog the same button opened was closed with Escape: the pointer stood
// still over the button all the while, so no move told the button that the
// pointer was on it before the press. The press must click nothing, whether
// it is let go beside the window or inside it off the button.
//
// Real events: xdotool drives the pointer and the keys on the X server, the
// program runs there (QT_QPA_PLATFORM=xcb, scripts/test.sh's road on X11) or
// as a client of weston's kiosk shell drawing on it (scripts/wayland_walk.sh).
// Each step waits for the program to show that the one before arrived, so
// nothing counts on the machine's speed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/globals.h"
#include "controls/drawncontrol.h"
#include "mainwindow/w_main_left.h"
#include "road/counting_host.h"
#include "road/program_session.h"
#include "road/user.h"
#include "win32/input_state.h"

namespace {

using Button = drawncontrol<rt::CommandButton>;

struct Case {
    const char* button; // the control's path in the main window
    int step;           // the tab that shows it
    bool insideWindow;  // let go inside the window (beside the button) or beside the window
};

// What one press came to.
struct Outcome {
    std::string stuck; // the step that never came about, "" when all did
    bool pressedOff = false; // still drawn pressed with the pointer off it
    int dialogs = 0;         // dialogs opened by the press
};

class PointerAfterDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
            GTEST_SKIP() << "needs a real pointer (QT_QPA_PLATFORM=xcb or wayland)";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() || !std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs xdotool and an X server";
        program_.emplace(dialogs_);
        ASSERT_TRUE(program_->folder().isValid());
        for (int i = 0; i < 200 && !(rt::IsValid(w_main_left) && w_main_left->widget()->window()->isVisible()); ++i)
            road::wait(50);
        ASSERT_TRUE(rt::IsValid(w_main_left)) << "the main window did not open";
        QWidget* window = w_main_left->widget()->window();
        for (int i = 0; i < 200 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++i)
            road::wait(50);
    }
    void TearDown() override { program_.reset(); }

    // A point on the screen beside the window, at the height or the width of
    // `near` (a point of the window on the screen).
    static QPoint besideWindow(QWidget* window, QPoint near)
    {
        const QRect frame(road::onXScreen(window, QPoint(0, 0)), window->size());
        const QRect screen = window->screen()->geometry().adjusted(5, 5, -5, -5);
        for (QPoint p : {QPoint(frame.left() - 40, near.y()), QPoint(frame.right() + 40, near.y()),
                         QPoint(near.x(), frame.bottom() + 40), QPoint(near.x(), frame.top() - 40)})
            if (screen.contains(p))
                return p;
        return {};
    }

    // Hovers the button and clicks it, closes the dialog it opened with
    // Escape, then presses the button without moving the pointer, drags it to
    // `releaseAt` (on the screen) and lets go there.
    Outcome pressAfterEscape(Button* button, QPoint releaseAt)
    {
        enum class Phase { hover, click, escape, closed, press, drag, release, done };
        Phase phase = Phase::hover;
        Outcome out;
        const QPoint at = road::onXScreen(button->widget(), button->widget()->rect().center());
        int ticks = 0, inPhase = 0, opened = dialogs_.opened;
        QEventLoop loop;
        QTimer poll;
        auto next = [&](Phase p) {
            phase = p;
            inPhase = 0;
        };
        // Runs in whatever loop is running, the dialog's own included.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            ++ticks;
            ++inPhase;
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            switch (phase) {
            case Phase::hover:
                // Each try comes from a pixel beside the button, so that the
                // last step is a move over it, whatever the pointer did before.
                if (button->ib_captured)
                    next(Phase::click);
                else if (inPhase % 20 == 1)
                    road::xdotool({"mousemove", QString::number(at.x() - 2), QString::number(at.y() + 1), "sleep",
                                   "0.05", "mousemove", QString::number(at.x()), QString::number(at.y())});
                break;
            case Phase::click:
                road::xdotool({"click", "1"});
                next(Phase::escape);
                break;
            case Phase::escape:
                // The dialog takes the key once it has the keyboard.
                if (modal && dialogs_.open && modal->isActiveWindow() && inPhase % 20 == 5)
                    road::xdotool({"key", "Escape"});
                if (!dialogs_.open && dialogs_.opened > opened)
                    next(Phase::closed);
                break;
            case Phase::closed:
                // A moment for the main window to take the keyboard back.
                if (inPhase >= 6) {
                    opened = dialogs_.opened;
                    road::xdotool({"mousedown", "1"});
                    next(Phase::press);
                }
                break;
            case Phase::press:
                if (button->ib_pushdown) {
                    road::xdotool({"mousemove", QString::number(releaseAt.x()), QString::number(releaseAt.y())});
                    next(Phase::drag);
                }
                break;
            case Phase::drag:
                // The leave takes the press back; a button that never sees it
                // must still click nothing.
                if (!button->ib_pushdown || inPhase >= 40) {
                    out.pressedOff = button->ib_pushdown;
                    road::xdotool({"mouseup", "1"});
                    next(Phase::release);
                }
                break;
            case Phase::release:
                // A dialog the release opened is counted and closed.
                if (modal)
                    modal->reject();
                if (!rt::win32::keyIsDown(1) && inPhase >= 10) {
                    next(Phase::done);
                    poll.stop();
                    loop.quit();
                }
                break;
            case Phase::done:
                break;
            }
            if (ticks >= 1200 && phase != Phase::done) {
                const char* names[] = {"the hover",    "the click", "the dialog and its Escape", "the close",
                                       "the press",    "the drag",  "the release"};
                out.stuck = names[int(phase)];
                if (modal)
                    modal->reject();
                road::xdotool({"mouseup", "1"});
                poll.stop();
                loop.quit();
            }
        });
        poll.start(50);
        loop.exec();
        road::settle();
        out.dialogs = dialogs_.opened - opened;
        return out;
    }

    road::CountingHost dialogs_;
    std::optional<road::ProgramSession> program_;
};

TEST_F(PointerAfterDialog, APressLetGoOffTheButtonClicksNothing)
{
    const Case cases[] = {
        {"tab_1.tabpage_6.cb_6_print", 7, false},
        {"tab_1.tabpage_1.cb_1_selectfolder", 2, true},
    };
    auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
    ASSERT_NE(tab, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.insideWindow ? ", let go in the window" : ", let go off the window"));
        ASSERT_EQ(road::pickTab(tab, c.step), "");
        road::settle();
        auto* button = dynamic_cast<Button*>(road::find(w_main_left, c.button));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(road::unusable(button), "");
        QWidget* w = button->widget();
        QWidget* window = w->window();
        // Forty pixels left of the button in the window, or beside the window.
        const QRect inWindow = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        const QPoint letGo = c.insideWindow
                                 ? road::onXScreen(window, QPoint(inWindow.left() - 40, inWindow.center().y()))
                                 : besideWindow(window, road::onXScreen(w, w->rect().center()));
        if (c.insideWindow)
            ASSERT_GE(inWindow.left() - 40, 0) << "no room beside the button";
        else
            ASSERT_FALSE(letGo.isNull()) << "the window leaves no room beside it on the screen";
        const Outcome o = pressAfterEscape(button, letGo);
        ASSERT_EQ(o.stuck, "") << "never came about";
        EXPECT_FALSE(o.pressedOff) << "still drawn pressed with the pointer off the button";
        EXPECT_EQ(o.dialogs, 0) << "the press let go off the button clicked it";
        EXPECT_FALSE(button->ib_pushdown);
    }
}

} // namespace
