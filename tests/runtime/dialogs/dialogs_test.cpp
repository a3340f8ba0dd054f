/*
 * Tests the runtime's message box and file-open dialogs through an exchangeable dialog host.
 * ScriptedDialogHost answers from a queue of pushed DialogAnswers and records each DialogRequest,
 * so a test checks both what the caller got and what would have been shown; ScopedDialogHost makes
 * a host the one dialog calls use while the guard lives. QtDialogHost shows real Qt dialogs, which
 * the tests answer from whenModal callbacks that click, accept or reject them. parseFileFilter
 * turns the comma-separated description,pattern text into FileFilter pairs.
 */
#include <gtest/gtest.h>

#include "runtime/ui/ui_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "dialogs/dialogs.h"
#include "os/paths.h"
#include "win32/input_state.h"

using namespace rt;
using namespace rt::dialogs;

TEST(ScriptedHost, MessageBoxReportsTheButtonAndRecordsTheBox)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    // Only one answer is queued, button 2 for the first box; the second box finds the queue empty
    // and counts as closed without a choice.
    host.push(DialogAnswer::pressed(2));
    EXPECT_EQ(MessageBox("Warning", "Save changes?", Icon::Question, Button::YesNoCancel, 3), 2);
    EXPECT_EQ(MessageBox("Error", "This function needs 2 parameters!", Icon::StopSign, Button::OK), 1); // closed
    ASSERT_EQ(host.requests().size(), 2u);
    const DialogRequest& first = host.requests()[0];
    EXPECT_EQ(first.kind, DialogKind::MessageBox);
    EXPECT_EQ(first.title, "Warning");
    EXPECT_EQ(first.text, "Save changes?");
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.buttons, Button::YesNoCancel);
    EXPECT_EQ(first.defaultButton, 3);
    EXPECT_EQ(host.requests()[1].icon, Icon::StopSign);

    // A box closed without a choice answers with its Cancel button; one
    // without Cancel with its default; a default out of range is the first.
    struct Case {
        Button buttons;
        Integer def;
        Integer expected;
    };
    // Traced: OKCancel closed gives 2, its Cancel; YesNoCancel gives 3; YesNo has no Cancel, so
    // its default 2 comes back; AbortRetryIgnore with default 9 is out of range and falls back to
    // 1.
    for (const Case& c : {Case{Button::OKCancel, 1, 2}, Case{Button::YesNoCancel, 1, 3},
                          Case{Button::RetryCancel, 1, 2}, Case{Button::YesNo, 2, 2},
                          Case{Button::AbortRetryIgnore, 9, 1}})
        EXPECT_EQ(MessageBox("t", "x", Icon::None, c.buttons, c.def), c.expected);

    // YesNoCancel has three buttons, so an answer of 4 is rejected with -1; a failed answer gives
    // -1 as well.
    host.push(DialogAnswer::pressed(4)); // no such button
    EXPECT_EQ(MessageBox("t", "x", Icon::None, Button::YesNoCancel), -1);
    host.push(DialogAnswer::failed());
    EXPECT_EQ(MessageBox("t", "x"), -1);
    EXPECT_EQ(host.requests().back().icon, Icon::Information); // the defaults
    EXPECT_EQ(host.requests().back().buttons, Button::OK);
}

TEST(ScriptedHost, FileOpenNameGivesPathAndName)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    String path = "old path", name = "old name";

    // The host answers with a lowercase drive and forward slashes; the path comes back with C: and
    // backslashes, and the name is the part after the last separator.
    host.push(DialogAnswer::chosen({"c:/music/Track 1.mp3"}));
    ASSERT_EQ(GetFileOpenName("Select File", path, name, "mp3",
                              "mp3 Files (*.mp3),*.mp3,RM Files (*.RM),*.RM,WMA Files (*.WMA),*.WMA"),
              1);
    EXPECT_EQ(path, "C:\\music\\Track 1.mp3");
    EXPECT_EQ(name, "Track 1.mp3");
    const DialogRequest& r = host.requests().back();
    EXPECT_EQ(r.kind, DialogKind::FileOpen);
    EXPECT_EQ(r.title, "Select File");
    EXPECT_EQ(r.defaultExtension, "mp3");
    // With no folder given, the dialog starts in the current folder.
    EXPECT_EQ(r.folder, os::currentFolder());
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[0].description, "mp3 Files (*.mp3)");
    EXPECT_EQ(r.filters[0].pattern, "*.mp3");
    EXPECT_EQ(r.filters[2].pattern, "*.WMA");

    // Cancelled, failed and malformed: the arguments keep their values.
    path = "p";
    name = "n";
    // Nothing is queued here, so the dialog counts as cancelled and returns 0.
    EXPECT_EQ(GetFileOpenName("Select File", path, name, "BMP", "BMP Files (*.BMP),*.BMP"), 0);
    host.push(DialogAnswer::failed());
    EXPECT_EQ(GetFileOpenName("Select File", path, name), -1);
    host.push(DialogAnswer::chosen({"C:\\"})); // a folder root names no file
    EXPECT_EQ(GetFileOpenName("Select File", path, name), -1);
    const std::size_t asked = host.requests().size();
    // A description without its pattern makes the filter malformed, so the call fails before the
    // host is asked.
    EXPECT_EQ(GetFileOpenName("Select File", path, name, "", "Odd Files (*.x)"), -1);
    EXPECT_EQ(host.requests().size(), asked); // not shown at all
    EXPECT_EQ(path, "p");
    EXPECT_EQ(name, "n");
}

TEST(FileFilter, PairsOfDescriptionAndPattern)
{
    std::vector<FileFilter> f;
    // Fields alternate description and pattern, so four fields give two pairs.
    EXPECT_TRUE(parseFileFilter("Ico Files (*.ico),*.ico,Exe Files (*.exe),*.exe", f));
    EXPECT_EQ(f.size(), 2u);
    EXPECT_TRUE(parseFileFilter("Ico Files (*.ico),*.ico,", f)); // a closing comma
    EXPECT_EQ(f.size(), 1u);
    EXPECT_TRUE(parseFileFilter("", f));
    EXPECT_TRUE(f.empty());
    // A lone description has no pattern, and an empty field between commas is rejected.
    EXPECT_FALSE(parseFileFilter("Ico Files (*.ico)", f));
    EXPECT_FALSE(parseFileFilter("Ico Files (*.ico),,x,y", f));
}

// The Qt host, driven the way a user would: once the modal dialog is up.
using uitest::whenModal;

TEST(QtHost, MessageBoxNumbersTheButtonsInOrder)
{
    QtDialogHost host;
    ScopedDialogHost guard(host);
    QString shownText;
    // The callback keeps the shown text and presses No; 2 is its position in Yes, No, Cancel.
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageBox("Message", "连接错误!", Icon::Exclamation, Button::YesNoCancel), 2);
    EXPECT_EQ(shownText, QString::fromUtf8("连接错误!"));

    // Ignore is the third button of Abort, Retry, Ignore.
    whenModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ignore)->click(); });
    EXPECT_EQ(MessageBox("Message", "x", Icon::StopSign, Button::AbortRetryIgnore), 3);
}

// Enter, Esc or Space held down since before the box opened (it answered
// the dialog before, or pressed the button that opened this one) repeats
// into the box without answering it, whether the platform flags its
// auto-repeat or sends it as presses only; once let go, a new press does.
TEST(QtHost, AHeldKeyRepeatingIntoABoxDoesNotAnswerIt)
{
    // Input tracking lets the host tell which keys were already down before the box opened.
    win32::installInputTracking(); // as the program's first window does
    QtDialogHost host;
    ScopedDialogHost guard(host);
    QWidget before;
    const std::pair<int, int> cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Escape, 2}, {Qt::Key_Space, 1}};
    for (auto [key, answer] : cases) {
        SCOPED_TRACE(key);
        auto send = [key = key](QWidget* to, QEvent::Type type, bool autoRepeat) {
            QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(to, &e);
        };
        // The key goes down on another widget before the box exists, like the press that opened
        // it.
        send(&before, QEvent::KeyPress, false);
        bool openAfterRepeats = false;
        whenModal([&](QWidget* w) {
            QWidget* to = w->focusWidget() ? w->focusWidget() : w;
            // Each round sends an unflagged press and then a release and press flagged as repeat,
            // covering both ways platforms report auto-repeat; none of them may close the box.
            for (int i = 0; i < 3; ++i) {
                send(to, QEvent::KeyPress, false);
                send(to, QEvent::KeyRelease, true);
                send(to, QEvent::KeyPress, true);
            }
            // This unflagged release ends the hold, so the next press answers: Return and Space
            // give OK (1), Escape gives Cancel (2).
            send(to, QEvent::KeyRelease, false);
            openAfterRepeats = w->isVisible();
            send(to, QEvent::KeyPress, false);
            send(to, QEvent::KeyRelease, false);
        });
        EXPECT_EQ(MessageBox("Message", "x", Icon::Question, Button::OKCancel), answer);
        EXPECT_TRUE(openAfterRepeats);
    }
}

TEST(QtHost, FileOpenShowsTheFilterAndReturnsAWindowsPath)
{
    QTemporaryDir tmp;
    // The canonical path has symbolic links resolved, so it compares equal to the directory the
    // dialog reports.
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    // Drive D is mapped onto the temporary folder and made current, so the dialog opens there and
    // the chosen file maps back to D:\pic.BMP.
    ASSERT_TRUE(os::setDrive('D', root.toStdString()));
    QFile(root + "/pic.BMP").open(QIODevice::WriteOnly);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(os::setCurrentFolder("D:\\"));

    QtDialogHost host;
    ScopedDialogHost guard(host);
    QStringList filters;
    QString folder;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        filters = dlg->nameFilters();
        folder = dlg->directory().absolutePath();
        dlg->selectFile(root + "/pic.BMP");
        static_cast<QDialog*>(dlg)->accept(); // as the Open button does
    });
    String path, name;
    EXPECT_EQ(GetFileOpenName("Select File", path, name, "BMP", "BMP Files (*.BMP),*.BMP"), 1);
    EXPECT_EQ(path, "D:\\pic.BMP");
    EXPECT_EQ(name, "pic.BMP");
    EXPECT_EQ(folder, root);
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].contains("*.bmp")) << filters[0].toStdString(); // either case matches

    whenModal([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
    EXPECT_EQ(GetFileOpenName("Select File", path, name), 0);

    // Restores the process's current folder and clears the D mapping with an empty target, so
    // later tests do not inherit them.
    QDir::setCurrent(saved);
    os::setDrive('D', "");
}
