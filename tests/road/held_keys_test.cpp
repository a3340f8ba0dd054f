// A key held down on a button that opens a dialog, with real key events: the
// X server's own auto-repeat, driven by xdotool on Xvfb while busy loops keep
// every core busy (on a loaded machine Qt sees most of the server's repeat
// pairs as real releases and presses). Each hold must give one click: one
// dialog, opened by the key's release and still open once the key is up,
// and nothing that an answer to it would do (no print job, no file).
//
// Runs on X11 only, and only when TAVREL_HELD_KEYS gives the number of holds
// of each kind (scripts/test.sh runs it with 5).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/globals.h"
#include "mainwindow/w_main_left.h"
#include "os/paths.h"
#include "os/printers.h"
#include "road/counting_host.h"
#include "road/load.h"
#include "road/program_session.h"
#include "road/user.h"

namespace {

// The files below a folder.
QSet<QString> filesBelow(const QString& folder)
{
    QSet<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

struct Hold {
    const char* button; // the control's path in the main window
    int step;           // the tab that shows it
    const char* key;    // as xdotool names it
    int seconds;
};

// What one hold came to.
struct Outcome {
    int dialogs = 0;
    int answered = 0;
    bool openAfterKeyUp = false;
    int newFiles = 0;
    bool good() const { return dialogs == 1 && answered == 0 && openAfterKeyUp && newFiles == 0; }
};

class HeldKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* holds = std::getenv("TAVREL_HELD_KEYS");
        if (!holds || std::atoi(holds) <= 0)
            GTEST_SKIP() << "runs when TAVREL_HELD_KEYS gives the number of holds";
        holds_ = std::atoi(holds);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X server's own auto-repeat (QT_QPA_PLATFORM=xcb)";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
    }
    void TearDown() override { program_.reset(); }

    void startProgram()
    {
        program_.emplace(dialogs_);
        ASSERT_TRUE(program_->folder().isValid());
        for (int i = 0; i < 100 && !rt::IsValid(w_main_left); ++i)
            road::wait(50);
        ASSERT_TRUE(rt::IsValid(w_main_left)) << "the main window did not open";
        // "Save As" proposes the program folder: here a folder of the test.
        const QString prog = folder() + "/prog";
        ASSERT_TRUE(QDir().mkpath(prog));
        gs_path = rt::os::toWindowsPath(prog.toStdString());
    }

    // The test's folder: the home, the print jobs and the program folder.
    QString folder() const { return program_->folder().path(); }

    // Shows the step of `hold` and gives its button the keyboard focus.
    void focus(const Hold& hold)
    {
        auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
        ASSERT_NE(tab, nullptr);
        if (tab->SelectedTab != hold.step) {
            ASSERT_EQ(road::pickTab(tab, hold.step), "");
            road::settle();
        }
        ASSERT_EQ(tab->SelectedTab, hold.step);
        rt::DragObject* button = road::find(w_main_left, hold.button);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(road::unusable(button), "");
        QWidget* w = button->widget();
        w->window()->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 60 && (QApplication::focusWidget() != w || !w->window()->isActiveWindow()); ++i)
            road::wait(50);
        ASSERT_EQ(QApplication::focusWidget(), w) << "the button did not get the keyboard focus";
    }

    // Holds the key for its seconds, waits for the dialog its release opens,
    // notes whether one is open once the key is up, then cancels it and
    // whatever else opens until the program has been quiet for a second.
    Outcome hold(const Hold& hold)
    {
        const QSet<QString> before = filesBelow(folder());
        const int opened = dialogs_.opened, answered = dialogs_.answered;
        Outcome out;
        QEventLoop loop;
        QProcess keys;
        QTimer poll;
        enum class Phase { looking, closing } phase = Phase::looking;
        int ticks = 0, quiet = 0, seen = dialogs_.opened;
        // Runs in whatever loop is running: the dialogs' own included.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            ++ticks;
            if (phase == Phase::looking) {
                // Half a second after the key came up a held key's late
                // repeats would have answered the dialog.
                if (ticks >= 10 && (dialogs_.open || ticks >= 100)) {
                    out.openAfterKeyUp = dialogs_.open;
                    phase = Phase::closing;
                }
                return;
            }
            if (dialogs_.cancelOpen(seen)) {
                quiet = 0;
            } else if (++quiet >= 20) {
                poll.stop();
                loop.quit();
            }
        });
        QObject::connect(&keys, &QProcess::finished, &loop, [&] { poll.start(50); });
        keys.start(QStringLiteral("xdotool"), {"keydown", hold.key, "sleep", QString::number(hold.seconds), "keyup",
                                               hold.key});
        loop.exec();
        road::settle();
        out.dialogs = dialogs_.opened - opened;
        out.answered = dialogs_.answered - answered;
        for (const QString& f : filesBelow(folder()))
            if (!before.contains(f))
                ++out.newFiles;
        return out;
    }

    int holds_ = 0;
    road::CountingHost dialogs_;
    std::optional<road::ProgramSession> program_;
};

TEST_F(HeldKeys, OneHoldOpensOneDialogThatTheHeldKeyDoesNotAnswer)
{
    startProgram();
    ASSERT_FALSE(HasFailure());
    // The print jobs go to a folder of the test, counted with the other files.
    ASSERT_TRUE(QString::fromStdString(rt::os::pdfOutputFolder()).startsWith(folder()));

    const Hold kinds[] = {
        {"tab_1.tabpage_6.cb_6_print", 7, "Return", 1},  {"tab_1.tabpage_6.cb_6_print", 7, "Return", 3},
        {"tab_1.tabpage_6.cb_6_print", 7, "space", 1},   {"tab_1.tabpage_6.cb_6_print", 7, "space", 3},
        {"tab_1.tabpage_4.cb_4_saveas", 6, "Return", 1}, {"tab_1.tabpage_4.cb_4_saveas", 6, "Return", 3},
        {"tab_1.tabpage_4.cb_4_saveas", 6, "space", 1},  {"tab_1.tabpage_4.cb_4_saveas", 6, "space", 3},
    };
    road::Load load;
    for (const Hold& kind : kinds) {
        const std::string name = std::string(kind.button) + ", " + kind.key + " held " +
                                 std::to_string(kind.seconds) + " s";
        SCOPED_TRACE(name);
        int good = 0;
        std::optional<Outcome> firstBad;
        for (int i = 0; i < holds_; ++i) {
            focus(kind);
            if (HasFatalFailure())
                return;
            const Outcome o = hold(kind);
            if (o.good())
                ++good;
            else if (!firstBad)
                firstBad = o;
        }
        std::cout << "[ held     ] " << name << ": " << good << " of " << holds_ << " holds gave one dialog"
                  << std::endl;
        if (firstBad)
            ADD_FAILURE() << good << " of " << holds_ << " holds gave one dialog; the first other one: "
                          << firstBad->dialogs << " dialogs, " << firstBad->answered << " answered, "
                          << (firstBad->openAfterKeyUp ? "one" : "none") << " open after the key came up, "
                          << firstBad->newFiles << " new files";
    }
}

} // namespace
