// Single taps of real keys around the dialogs, played by xdotool, idle and
// with every core busy: each tap acts once, where the key's release went to
// another window as well, and a key that went down while another program had
// the keyboard does nothing in ours, while one that goes down as the focus
// comes acts, however late the program comes to both. A button pressed with
// the mouse and let go beside the window is not pressed again by the next
// hover, and Return clicks it; a click opens its dialog while a second
// master pointer moves in the window between the press and the release.
//
// KeyTaps runs on X11 (QT_QPA_PLATFORM=xcb, as on Xvfb); WaylandWalk runs on
// the compositor that scripts/wayland_walk.sh starts; each is skipped
// elsewhere. TAVREL_KEY_TAPS sets the number of tries of each kind (3 by
// default).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "controls/drawncontrol.h"
#include "mainwindow/w_main_left.h"
#include "os/paths.h"
#include "road/counting_host.h"
#include "road/load.h"
#include "road/program_session.h"
#include "road/user.h"
#include "road/x_screen.h"

namespace {

// Taps of a key as a hand makes them, the key down for a tenth of a second,
// played while the program runs on (its press is handled, and a dialog may
// open or close, before the release comes). One tap at a time: the same
// key cannot go down again before it is up.
class Taps {
public:
    void tap(const char* key)
    {
        xdotool_.waitForFinished();
        xdotool_.start(QStringLiteral("xdotool"), {"keydown", key, "sleep", "0.1", "keyup", key});
    }
    bool done() const { return xdotool_.state() == QProcess::NotRunning; }

private:
    QProcess xdotool_;
};

// The modal dialog that has the keyboard, if one has it.
QDialog* activeDialog()
{
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return d && d->isActiveWindow() ? d : nullptr;
}

// A run of steps played from a timer, so that it goes on inside whatever
// loop runs (a dialog's own included): each step waits until its condition
// holds, then acts. A step whose condition does not come within its bound
// ends the run, and `failed` tells which. The run ends with the dialogs that
// it left open cancelled.
class Script {
public:
    struct Step {
        std::string waitingFor;
        std::function<bool()> ready;
        std::function<void()> act;
        int patienceMs = 10000;
    };

    // Plays the steps; true when every one came.
    bool play(std::vector<Step> steps)
    {
        QEventLoop loop;
        QTimer poll;
        std::size_t at = 0;
        int waited = 0;
        failed.clear();
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (at == steps.size()) {
                // Over: the dialogs that the steps opened are cancelled, so
                // that their loops, and then this one, can end.
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    d->reject();
                return;
            }
            const Step& s = steps[at];
            if (!s.ready()) {
                waited += 20;
                if (waited > s.patienceMs) {
                    failed = s.waitingFor;
                    at = steps.size();
                    loop.quit();
                }
                return;
            }
            waited = 0;
            ++at; // before acting: the act may run a loop of its own
            if (s.act)
                s.act();
            if (at == steps.size())
                loop.quit();
        });
        poll.start(20);
        loop.exec();
        poll.stop();
        return failed.empty();
    }

    std::string failed;
};

// The program running with real Qt dialogs, counted, in a home of its own.
class KeySession {
public:
    KeySession()
    {
        if (const char* n = std::getenv("TAVREL_KEY_TAPS"); n && std::atoi(n) > 0)
            tries_ = std::atoi(n);
        for (int i = 0; i < 100 && !rt::IsValid(w_main_left); ++i)
            road::wait(50);
    }
    ~KeySession() { closeDialogs(); }
    KeySession(const KeySession&) = delete;
    KeySession& operator=(const KeySession&) = delete;

    // "" when the main window is open and print jobs go to a folder of the
    // test; why not otherwise.
    std::string ready() const
    {
        if (!program_.folder().isValid())
            return "no temporary folder";
        if (!rt::IsValid(w_main_left))
            return "the main window did not open";
        if (!QString::fromStdString(rt::os::pdfOutputFolder()).startsWith(program_.folder().path()))
            return "print jobs would go outside the test's folder";
        return "";
    }

    // Shows step `step` and gives the button at `path` the keyboard focus.
    QWidget* focus(int step, const char* path)
    {
        auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
        if (!tab)
            return nullptr;
        if (tab->SelectedTab != step) {
            if (!road::pickTab(tab, step).empty())
                return nullptr;
            road::settle();
        }
        rt::DragObject* button = road::find(w_main_left, path);
        if (!button || !road::unusable(button).empty() || tab->SelectedTab != step)
            return nullptr;
        QWidget* w = button->widget();
        w->window()->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 60 && (QApplication::focusWidget() != w || !w->window()->isActiveWindow()); ++i)
            road::wait(50);
        return QApplication::focusWidget() == w ? w : nullptr;
    }

    // Cancels whatever dialog is open or opens until the program has been
    // quiet for half a second.
    void closeDialogs()
    {
        for (int quiet = 0, seen = dialogs_.opened; quiet < 10;) {
            road::wait(50);
            quiet = dialogs_.cancelOpen(seen) ? 0 : quiet + 1;
        }
    }

    // Runs `one` `tries_` times idle and as often under load, and reports
    // how many came out right; `one` answers "" or what went wrong.
    void tryIdleAndBusy(const std::string& name, const std::function<std::string()>& one)
    {
        for (bool busy : {false, true})
            tryAll(name, busy, one);
    }

    // Runs `one` `tries_` times, under load when `busy`, and reports how
    // many came out right.
    void tryAll(const std::string& name, bool busy, const std::function<std::string()>& one)
    {
        std::unique_ptr<road::Load> load = busy ? std::make_unique<road::Load>() : nullptr;
        int good = 0;
        std::string firstBad;
        for (int i = 0; i < tries_; ++i) {
            const std::string why = one();
            closeDialogs();
            if (why.empty())
                ++good;
            else if (firstBad.empty())
                firstBad = why;
        }
        const std::string what = name + (busy ? ", busy" : ", idle");
        std::cout << "[ taps     ] " << what << ": " << good << " of " << tries_ << std::endl;
        EXPECT_EQ(good, tries_) << what << "; the first other one: " << firstBad;
    }

    int tries_ = 3;
    road::CountingHost dialogs_;

private:
    road::ProgramSession program_{dialogs_};
};

class KeyTaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs real key events on an X server (QT_QPA_PLATFORM=xcb)";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
        session_ = std::make_unique<KeySession>();
        ASSERT_EQ(session_->ready(), "");
    }
    void TearDown() override { session_.reset(); }

    std::unique_ptr<KeySession> session_;
};

// How the print dialog comes: a click on Print, or a tap of Return with
// Print focused (its release opens the dialog).
enum class Opening { click, returnKey };

// Print, Return (the print dialog is accepted and a message tells the
// pages), Return: that second tap closes the message. The first one's
// release reaches the message, or (as when a window manager hands the focus
// to the dialog's owner as the dialog goes) the main window that the message
// blocks, which Qt gives no keys; the message has the focus again for the
// second tap. "" when so, what happened otherwise.
std::string returnThenReturnThroughPrint(KeySession& s, Opening opening, bool releasedInBlockedWindow)
{
    QWidget* print = s.focus(7, "tab_1.tabpage_6.cb_6_print");
    if (!print)
        return "the Print button did not get the focus";
    const int before = s.dialogs_.opened;
    const QPoint at = print->mapToGlobal(print->rect().center());
    const QString main = QString::number(print->window()->winId());
    QString message;
    Taps taps;
    QProcess keys;
    auto messageShown = [&] {
        if (s.dialogs_.opened != before + 2 || !activeDialog())
            return false;
        message = QString::number(activeDialog()->winId());
        return true;
    };
    auto printDialogShown = [&] { return s.dialogs_.opened == before + 1 && activeDialog() && taps.done(); };
    std::vector<Script::Step> steps;
    if (opening == Opening::click)
        steps.push_back({"the pointer on Print", [] { return true; }, [&] {
                             road::xdotool(
                                 {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
                         }});
    else
        steps.push_back({"", [] { return true; }, [&] { taps.tap("Return"); }});
    if (releasedInBlockedWindow) {
        steps.push_back({"the print dialog", printDialogShown,
                         [&] { keys.start(QStringLiteral("xdotool"), {"keydown", "Return"}); }});
        steps.push_back({"the message", [&] { return keys.state() == QProcess::NotRunning && messageShown(); }, [&] {
                             keys.start(QStringLiteral("xdotool"), {"windowfocus", "--sync", main, "keyup", "Return",
                                                                    "windowfocus", "--sync", message});
                         }});
        steps.push_back({"the message with the focus again",
                         [&] { return keys.state() == QProcess::NotRunning && activeDialog(); },
                         [&] { taps.tap("Return"); }});
    } else {
        steps.push_back({"the print dialog", printDialogShown, [&] { taps.tap("Return"); }});
        steps.push_back({"the message", [&] { return messageShown() && taps.done(); }, [&] { taps.tap("Return"); }});
    }
    steps.push_back({"the message closed by the tap", [&] { return !s.dialogs_.open && taps.done(); }, nullptr, 1500});
    Script script;
    return script.play(steps) ? "" : "no " + script.failed;
}

// A dialog opened by a tap of Return goes at the first tap of Escape: the
// Return, its repeats and its release do nothing there. "" when so.
std::string escapeAfterReturn(KeySession& s)
{
    if (!s.focus(7, "tab_1.tabpage_6.cb_6_print"))
        return "the Print button did not get the focus";
    const int before = s.dialogs_.opened, answered = s.dialogs_.answered;
    Taps taps;
    Script script;
    const bool played = script.play({
        {"", [] { return true; }, [&] { taps.tap("Return"); }},
        {"the print dialog", [&] { return s.dialogs_.opened == before + 1 && activeDialog() && taps.done(); },
         [&] { taps.tap("Escape"); }},
        {"the dialog closed by Escape", [&] { return !s.dialogs_.open && taps.done(); }, nullptr, 1500},
    });
    if (!played)
        return "no " + script.failed;
    road::wait(300);
    if (s.dialogs_.answered != answered || s.dialogs_.opened != before + 1)
        return "the dialog was answered or another opened";
    return "";
}

TEST_F(KeyTaps, ReturnThenReturnThroughThePrintStepClosesTheMessageOnTheFirstTap)
{
    KeySession& s = *session_;
    s.tryIdleAndBusy("Print, Return, Return",
                     [&] { return returnThenReturnThroughPrint(s, Opening::click, false); });
    s.tryIdleAndBusy("Print, Return released in the blocked main window, Return",
                     [&] { return returnThenReturnThroughPrint(s, Opening::click, true); });
}

TEST_F(KeyTaps, EscapeClosesADialogOpenedByReturnOnTheFirstTap)
{
    KeySession& s = *session_;
    s.tryIdleAndBusy("Return on Print, Escape", [&] { return escapeAfterReturn(s); });
}

// A second X client's window (xmessage's), to take the keyboard from the
// program.
class OtherClient {
public:
    OtherClient()
    {
        process_.start(QStringLiteral("xmessage"),
                       {"-geometry", "+900+700", "-name", "tavrel-other", "another program"});
        if (!process_.waitForStarted())
            return;
        QProcess search;
        search.start(QStringLiteral("xdotool"), {"search", "--sync", "--classname", "tavrel-other"});
        if (search.waitForFinished(10000))
            window = QString::fromLatin1(search.readAllStandardOutput()).split('\n').value(0).trimmed();
    }
    ~OtherClient()
    {
        process_.kill();
        process_.waitForFinished();
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // The window's X id; empty when it did not show.
    QString window;

private:
    QProcess process_;
};

// Return goes down while another X client has the keyboard and is held on
// while the focus comes to the program's button, then let go: no press was
// made in the program, so the step stays and nothing opens.
TEST_F(KeyTaps, AKeyHeldBeforeTheFocusCameDoesNothing)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
        GTEST_SKIP() << "needs a second X client (xmessage)";
    KeySession& s = *session_;
    OtherClient other;
    const QString otherWindow = other.window;
    ASSERT_FALSE(otherWindow.isEmpty()) << "the other client's window did not show";
    s.tryIdleAndBusy("Return held from another window", [&]() -> std::string {
        auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
        QWidget* next = s.focus(5, "tab_1.tabpage_5.cb_style_nextstep");
        if (!tab || !next)
            return "the next-step button did not get the focus";
        const QString ours = QString::number(next->window()->winId());
        const int before = s.dialogs_.opened;
        // The key goes down in the other window, repeats there, and is held on
        // into ours for long enough to repeat there too.
        QProcess keys;
        keys.start(QStringLiteral("xdotool"), {"windowfocus", "--sync", otherWindow, "keydown", "Return", "sleep",
                                               "0.8", "windowfocus", ours, "sleep", "1.2", "keyup", "Return"});
        Script script;
        const bool played = script.play({
            {"the keys played", [&] { return keys.state() == QProcess::NotRunning; }, nullptr},
        });
        road::wait(300);
        if (!played || keys.exitCode() != 0)
            return "xdotool did not play the keys";
        if (tab->SelectedTab != 5)
            return "the step moved on to " + std::to_string(tab->SelectedTab);
        if (s.dialogs_.opened != before)
            return "a dialog opened";
        return "";
    });
}

// The program is busy (it reads no events) while the focus comes back to
// its window from another client's and Return goes down there; it reads
// both afterwards, and Return is let go a little later. The press came
// after the focus, so Print takes it: its release opens the print dialog.
TEST_F(KeyTaps, AKeyPressedAsTheFocusCameWhileTheProgramWasBusyActs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
        GTEST_SKIP() << "needs a second X client (xmessage)";
    KeySession& s = *session_;
    OtherClient other;
    ASSERT_FALSE(other.window.isEmpty()) << "the other client's window did not show";

    s.tryIdleAndBusy("Return pressed as the focus came to the busy program", [&]() -> std::string {
        QWidget* print = s.focus(7, "tab_1.tabpage_6.cb_6_print");
        if (!print)
            return "the Print button did not get the focus";
        QWidget* window = print->window();
        const QString ours = QString::number(window->winId());
        const int before = s.dialogs_.opened;
        if (!road::xdotool({"windowfocus", "--sync", other.window}))
            return "the other client did not get the keyboard";
        for (int i = 0; i < 60 && window->isActiveWindow(); ++i)
            road::wait(50);
        if (window->isActiveWindow())
            return "the program did not see the keyboard go";
        // Waiting here reads no events: the focus's arrival and the press
        // stay queued until xdotool has played them (its last question
        // comes back once the server has made the press).
        QProcess keys;
        keys.start(QStringLiteral("xdotool"),
                   {"windowfocus", "--sync", ours, "keydown", "Return", "getwindowfocus"});
        if (!keys.waitForFinished(10000) || keys.exitCode() != 0)
            return "xdotool did not give the focus back and press Return";
        QProcess up;
        up.start(QStringLiteral("xdotool"), {"sleep", "0.3", "keyup", "Return"});
        Script script;
        const bool played = script.play({
            {"the print dialog",
             [&] { return s.dialogs_.opened == before + 1 && activeDialog() && up.state() == QProcess::NotRunning; },
             nullptr},
        });
        up.waitForFinished();
        return played ? "" : "no " + script.failed;
    });
}

// A point of the screen beside the window, as far from it as the screen
// allows; a null point when the window fills the screen.
QPoint besideWindow(QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen()->geometry().adjusted(10, 10, -10, -10);
    for (QPoint p : {screen.bottomRight(), screen.topLeft(), screen.topRight(), screen.bottomLeft()})
        if (!frame.contains(p))
            return p;
    return {};
}

// The Print step's Print button as the runtime draws it.
drawncontrol<rt::CommandButton>* drawnPrint()
{
    return dynamic_cast<drawncontrol<rt::CommandButton>*>(road::find(w_main_left, "tab_1.tabpage_6.cb_6_print"));
}

// Print pressed with the mouse, the pointer taken off the window with the
// button down (the button lets the pointer go as it leaves) and the button
// let go there; then the pointer comes back to rest on Print with no button
// down: Print is not drawn pressed, and a tap of Return opens the dialog.
// Each try starts with a click on the page: Qt's own state keeps a button
// let go beside the window held (it never saw the release), and once a
// dialog has been open meanwhile Qt passes no moves on until a press in the
// window sets its state right.
std::string returnAfterAPressLetGoBesideTheWindow(KeySession& s)
{
    QWidget* print = s.focus(7, "tab_1.tabpage_6.cb_6_print");
    if (!print)
        return "the Print button did not get the focus";
    auto* button = drawnPrint();
    const QPoint beside = besideWindow(print->window());
    if (!button || beside.isNull())
        return "no drawn Print button, or no room beside the window";
    const QPoint at = print->mapToGlobal(print->rect().center());
    // A point of the page beside the button that no control covers.
    QPoint blank;
    QWidget* page = print->parentWidget();
    for (int dx = 20; dx < 400 && blank.isNull(); dx += 10)
        for (QPoint p : {QPoint(-dx, print->height() / 2), QPoint(print->width() + dx, print->height() / 2)}) {
            const QPoint inPage = print->mapTo(page, p);
            if (page->rect().contains(inPage) && page->childAt(inPage) == nullptr) {
                blank = page->mapToGlobal(inPage);
                break;
            }
        }
    if (blank.isNull())
        return "no blank point of the page beside Print";
    const int before = s.dialogs_.opened;
    auto moveOnto = [&] {
        // From a pixel beside the button, so that the last move is onto it.
        road::xdotool({"mousemove", QString::number(at.x() - 2), QString::number(at.y() + 1), "sleep", "0.05",
                       "mousemove", QString::number(at.x()), QString::number(at.y())});
    };
    bool pressedOnHover = false;
    Taps taps;
    Script script;
    const bool played = script.play({
        {"", [] { return true; }, [&] {
             road::xdotool({"mousemove", QString::number(blank.x()), QString::number(blank.y()), "click", "1"});
             moveOnto();
         }},
        {"the hover", [&] { return button->ib_captured && !button->ib_pushdown; },
         [] { road::xdotool({"mousedown", "1"}); }},
        {"the press",
         [&] { return button->ib_pushdown; },
         [&] { road::xdotool({"mousemove", QString::number(beside.x()), QString::number(beside.y())}); }},
        {"the press taken back as the pointer left",
         [&] { return !button->ib_pushdown && !button->ib_captured; },
         [] { road::xdotool({"mouseup", "1"}); }},
        {"", [] { return true; }, moveOnto},
        {"the hover again", [&] { return bool(button->ib_captured); },
         [&] {
             pressedOnHover = button->ib_pushdown;
             taps.tap("Return");
         }},
        {"the print dialog", [&] { return s.dialogs_.opened == before + 1 && activeDialog() && taps.done(); },
         nullptr},
    });
    if (pressedOnHover)
        return "Print was drawn pressed on the hover with no button down";
    return played ? "" : "no " + script.failed;
}

TEST_F(KeyTaps, ReturnClicksAButtonHoveredAfterAPressLetGoBesideTheWindow)
{
    KeySession& s = *session_;
    s.tryIdleAndBusy("Print pressed, let go beside the window, hovered, Return",
                     [&] { return returnAfterAPressLetGoBesideTheWindow(s); });
}

// Print pressed with the program's pointer and held while a second master
// pointer (another user's mouse) moves inside the window, away from Print;
// then the button let go on Print without a move: the click opens the print
// dialog. The second pointer's moves, with no button held, reach the
// program as moves of its own; the held button is still held.
std::string clickWhileASecondPointerMoves(KeySession& s, road::SecondPointer& second)
{
    QWidget* print = s.focus(7, "tab_1.tabpage_6.cb_6_print");
    if (!print)
        return "the Print button did not get the focus";
    auto* button = drawnPrint();
    if (!button)
        return "no drawn Print button";
    const QPoint at = road::onXScreen(print, print->rect().center());
    // Points of the window well away from Print, for the second pointer.
    QWidget* window = print->window();
    const QRect nearPrint(road::onXScreen(print, {-20, -20}), print->size() + QSize(40, 40));
    std::vector<QPoint> away;
    for (const QPoint quarter : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3)}) {
        const QPoint p =
            road::onXScreen(window, {window->width() * quarter.x() / 4, window->height() * quarter.y() / 4});
        if (!nearPrint.contains(p))
            away.push_back(p);
    }
    if (away.size() < 2)
        return "no room beside Print";
    const int before = s.dialogs_.opened;
    bool moved = false;
    Script script;
    const bool played = script.play({
        {"", [] { return true; }, [&] {
             road::xdotool({"mousemove", QString::number(at.x() - 2), QString::number(at.y() + 1), "sleep", "0.05",
                            "mousemove", QString::number(at.x()), QString::number(at.y()), "mousedown", "1"});
         }},
        {"the press", [&] { return bool(button->ib_pushdown); },
         [&] { moved = second.moveTo(away[0]) && second.moveTo(away[1]); }},
        // Qt hands the second pointer's moves to Print, which holds the mouse:
        // Print is drawn up while a pointer is off it.
        {"Print drawn up", [&] { return !moved || !button->ib_pushdown; }, [] { road::xdotool({"mouseup", "1"}); }},
        {"the print dialog", [&] { return s.dialogs_.opened == before + 1 && activeDialog(); }, nullptr, 3000},
    });
    if (!moved)
        return "the second pointer did not move";
    return played ? "" : "no " + script.failed;
}

TEST_F(KeyTaps, AClickOpensTheDialogWhileASecondPointerMovesInTheWindow)
{
    road::SecondPointer second;
    if (!second.ready().empty())
        GTEST_SKIP() << second.ready();
    // Busy only: the program then reads the press, the second pointer's
    // moves and the release late and together, the harder case of the two.
    KeySession& s = *session_;
    s.tryAll("Print pressed, a second pointer moved in the window, released on Print", true,
             [&] { return clickWhileASecondPointerMoves(s, second); });
}

// The same taps on a Wayland compositor (scripts/wayland_walk.sh runs this
// suite there), where the keys that xdotool plays on the X server reach the
// program through the compositor.
TEST(WaylandWalk, EscapeAndReturnTapsActOnceAroundDialogsOpenedByReturn)
{
    if (std::string why = road::whyNoWaylandWalk(); !why.empty())
        GTEST_SKIP() << why;
    KeySession s;
    ASSERT_EQ(s.ready(), "");
    // Only the compositor gives a window the keyboard: a click on the main
    // window's title band.
    QWidget* window = w_main_left->widget()->window();
    for (int i = 0; i < 100 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++i)
        road::wait(50);
    rt::DragObject* band = road::find(w_main_left, "dw_5");
    ASSERT_NE(band, nullptr);
    const QPoint at = road::onXScreen(band->widget(), QPoint(300, 30));
    // Again before each try: a dialog's end need not give the keyboard back
    // to the window.
    auto activate = [&] {
        for (int i = 0; i < 5 && !window->isActiveWindow(); ++i) {
            road::xdotool({"mousemove", QString::number(at.x() - 2), QString::number(at.y())});
            road::wait(50);
            road::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
            for (int j = 0; j < 40 && !window->isActiveWindow(); ++j)
                road::wait(50);
        }
        return window->isActiveWindow();
    };
    ASSERT_TRUE(activate()) << "the main window never got the keyboard";
    s.tryIdleAndBusy("Wayland: Return on Print, Escape", [&]() -> std::string {
        return activate() ? escapeAfterReturn(s) : "the main window did not get the keyboard back";
    });
    s.tryIdleAndBusy("Wayland: Return on Print, Return, Return", [&]() -> std::string {
        return activate() ? returnThenReturnThroughPrint(s, Opening::returnKey, false)
                          : "the main window did not get the keyboard back";
    });
}

} // namespace
