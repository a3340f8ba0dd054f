// A modal dialog stays above the window it was opened from when that window
// is clicked, on a compositor whose shell stacks windows as a desktop does
// (weston's desktop shell; scripts/wayland_walk.sh starts one for this test
// and names it in TAVREL_WAYLAND_SHELL). Only the compositor knows where a
// window is and what lies above it: the test reads what the output shows
// from the X server weston draws on, and drives a real pointer there with
// xdotool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/globals.h"
#include "app/w_logo.h"
#include "mainwindow/w_main_left.h"
#include "road/answers.h"
#include "road/program_session.h"
#include "road/user.h"
#include "road/x_screen.h"

namespace {

// The box around the rows and columns where `a` and `b` differ in at least
// `least` pixels: a window that came or went, without the stray pixels of a
// pointer or a clock.
QRect changedBox(const QImage& a, const QImage& b, int least)
{
    if (a.size() != b.size())
        return {};
    std::vector<int> rows(a.height()), cols(a.width());
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (la[x] != lb[x]) {
                ++rows[y];
                ++cols[x];
            }
    }
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (rows[y] >= least && cols[x] >= least)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box around the rows and columns of the output where at least `least`
// pixels are not the background: the windows on it. The background is the
// colour most of the output's corners show.
QRect windowsBox(const QImage& shot, QSize output, int least, QRgb& background)
{
    const QRgb corners[] = {shot.pixel(2, 2), shot.pixel(output.width() - 3, 2), shot.pixel(2, output.height() - 3),
                            shot.pixel(output.width() - 3, output.height() - 3)};
    background = corners[0];
    int most = 0;
    for (QRgb c : corners) {
        const int n = int(std::count(std::begin(corners), std::end(corners), c));
        if (n > most) {
            most = n;
            background = c;
        }
    }
    QImage plain(shot.copy(QRect(QPoint(0, 0), output)));
    plain.fill(background);
    return changedBox(plain, shot.copy(QRect(QPoint(0, 0), output)), least);
}

// The share of the pixels in `box` that `a` and `b` have alike.
double sameShare(const QImage& a, const QImage& b, const QRect& box)
{
    long same = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            same += a.pixel(x, y) == b.pixel(x, y) ? 1 : 0;
    return box.isEmpty() ? 0.0 : double(same) / (double(box.width()) * box.height());
}

// The properties dialog while it is open.
rt::Window* propertiesDialog()
{
    for (rt::Window* w : rt::Window::openWindows())
        if (w->ClassName() == "w_properties")
            return w;
    return nullptr;
}

} // namespace

TEST(WaylandDialogs, ThePropertiesDialogStaysAboveItsClickedOwner)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        GTEST_SKIP() << "runs on a Wayland compositor only";
    const char* shell = std::getenv("TAVREL_WAYLAND_SHELL");
    if (!shell || std::string(shell) != "desktop")
        GTEST_SKIP() << "needs weston's desktop shell (TAVREL_WAYLAND_SHELL=desktop)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() || road::grabXScreen().isNull())
        GTEST_SKIP() << "needs xdotool and the X server the compositor draws on";

    road::Answers answers;
    road::ProgramSession program(answers);
    ASSERT_TRUE(program.folder().isValid());
    for (int i = 0; i < 250 && !(rt::IsValid(w_main_left) && !rt::IsValid(w_logo)); ++i)
        road::wait(20);
    ASSERT_TRUE(rt::IsValid(w_main_left));
    QWidget* window = w_main_left->widget()->window();

    // What the output shows once the compositor has drawn it all: the same
    // twice in a row.
    auto steadyScreen = [] {
        QImage last = road::grabXScreen();
        for (int i = 0; i < 40; ++i) {
            road::wait(100);
            QImage now = road::grabXScreen();
            if (now == last)
                return now;
            last = now;
        }
        return last;
    };

    // "Edit Cover", the title clicked, Properties enabled.
    auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(road::pickTab(tab, 6), "");
    auto* cover = dynamic_cast<rt::ReportControl*>(road::find(w_main_left, "tab_1.tabpage_4.dw_1"));
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(road::clickObject(cover, "title_left", 1), "");
    rt::DragObject* properties = road::find(w_main_left, "tab_1.tabpage_4.cb_4_prop");
    ASSERT_EQ(road::unusable(properties), "");
    const QImage mainShown = steadyScreen();
    QRgb background = 0;
    const QRect mainBox = windowsBox(mainShown, window->screen()->geometry().size(), 100, background);
    // A shaped window: its outermost columns may hold a few pixels only.
    ASSERT_LE(std::abs(mainBox.width() - window->width()), 16) << "the main window is not on the output";

    // Inside the dialog's loop: the dialog on the output, a click on the main
    // window beside it, and the output after it.
    QRect dialogBox;
    QPoint clickAt;
    double dialogLeft = -1; // the share of the dialog's pixels still shown
    bool stillOpen = false;
    std::string trouble;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        rt::Window* dlg = propertiesDialog();
        if (!dlg || !dlg->widget() || !dlg->widget()->windowHandle() || !dlg->widget()->windowHandle()->isExposed())
            return;
        step.stop();
        const QImage withDialog = steadyScreen();
        dialogBox = changedBox(mainShown, withDialog, 100);
        if (dialogBox.width() < dlg->widget()->width() - 2) {
            trouble = "the dialog is not on the output";
        } else {
            // Forty pixels beside the dialog, on the main window.
            const QRect inner = mainBox.adjusted(10, 10, -10, -10);
            const QPoint mid = dialogBox.center();
            for (QPoint p : {QPoint(dialogBox.left() - 40, mid.y()), QPoint(dialogBox.right() + 40, mid.y()),
                             QPoint(mid.x(), dialogBox.bottom() + 40), QPoint(mid.x(), dialogBox.top() - 40)})
                if (inner.contains(p) && mainShown.pixel(p) != background) {
                    clickAt = p;
                    break;
                }
            if (clickAt.isNull()) {
                trouble = "the dialog leaves no room beside it on the main window";
            } else {
                road::xdotool({"mousemove", QString::number(clickAt.x()), QString::number(clickAt.y()), "click", "1"});
                road::wait(500);
                dialogLeft = sameShare(withDialog, steadyScreen(), dialogBox);
            }
        }
        stillOpen = propertiesDialog() != nullptr;
        if (rt::Window* still = propertiesDialog())
            rt::Close(still);
    });
    step.start(50);
    ASSERT_EQ(road::click(properties), "");
    for (int i = 0; i < 250 && step.isActive(); ++i)
        road::wait(20);
    step.stop();
    road::settle();

    ASSERT_EQ(trouble, "");
    ASSERT_FALSE(dialogBox.isEmpty()) << "Properties opened no dialog";
    EXPECT_TRUE(stillOpen) << "the click on the main window closed the dialog";
    EXPECT_GE(dialogLeft, 0.95) << "the main window came above the dialog after a click at " << clickAt.x() << ", "
                                << clickAt.y();

    program.end();
    for (const std::string& p : answers.takeProblems())
        ADD_FAILURE() << p;
}
