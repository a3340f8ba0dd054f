// Clicks with a real pointer on a scaled screen, one device pixel at a time
// across each edge of the frame of the "Folder..." button: every pixel the
// frame is drawn on clicks it, and none beside it does.
//
// The scale is Qt's, fixed for a process: PointerAtScales runs this
// executable again at 1.25, 1.5 and 1.75, where PointerAtOneScale does the
// clicking (it runs only there). On X11 only (QT_QPA_PLATFORM=xcb, with
// xdotool), where the screen's pixels are the device pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStyleHints>
#include <QWindow>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "dialogs/dialog_host.h"
#include "gdi/scale.h"
#include "mainwindow/w_main_left.h"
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

// Counts the releases that reach the program's windows, and notes the
// dialogs asked for (each cancelled) by the release before them: the
// release's number, from 1.
class ClickLog : public QObject, public rt::dialogs::DialogHost {
public:
    int releases = 0;
    std::set<int> clicked;

    rt::dialogs::DialogAnswer show(const rt::dialogs::DialogRequest&) override
    {
        clicked.insert(releases);
        return rt::dialogs::DialogAnswer{};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QWindow*>(watched))
            ++releases;
        return QObject::eventFilter(watched, e);
    }
};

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

TEST(PointerAtOneScale, EveryFramePixelClicksAndNoneBesideIt)
{
    if (!std::getenv(kOneScale))
        GTEST_SKIP() << "runs inside PointerAtScales, at one scale";
    if (std::string why = needsRealPointer(); !why.empty())
        GTEST_SKIP() << why;
    // Presses close together in time at neighbouring pixels stay single
    // clicks.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    ClickLog log;
    road::ProgramSession program(log);
    ASSERT_TRUE(program.folder().isValid());
    for (int i = 0; i < 200 && !(rt::IsValid(w_main_left) && w_main_left->widget()->window()->isVisible()); ++i)
        road::wait(50);
    ASSERT_TRUE(rt::IsValid(w_main_left)) << "the main window did not open";
    auto* tab = dynamic_cast<rt::Tab*>(road::find(w_main_left, "tab_1"));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(road::pickTab(tab, 2), "");
    rt::DragObject* folder = road::find(w_main_left, "tab_1.tabpage_1.cb_1_selectfolder");
    ASSERT_EQ(road::unusable(folder), "");
    QWidget* button = folder->widget();
    QWidget* window = button->window();
    for (int i = 0; i < 200 && !window->windowHandle()->isExposed(); ++i)
        road::wait(50);
    const qreal ratio = window->devicePixelRatioF();
    ASSERT_EQ(ratio, std::atof(std::getenv(kOneScale)));
    const std::optional<QPoint> origin = road::xWindowOrigin(window->winId());
    ASSERT_TRUE(origin.has_value());
    // The frame in the window's device pixels, as the drawing puts it.
    const QRect frame = rt::win32::gdi::deviceRect(QRect(button->mapTo(window, QPoint(0, 0)), button->size()), ratio);
    const int midX = frame.center().x(), midY = frame.center().y();

    // One pixel either side of each edge and the edge's own, on the lines
    // through the middle; all clicked by one run of xdotool, each release
    // told from the others by its number.
    std::vector<QPoint> probes;
    for (int d = -1; d <= 1; ++d)
        for (QPoint p : {QPoint(frame.left() + d, midY), QPoint(frame.right() + d, midY), QPoint(midX, frame.top() + d),
                         QPoint(midX, frame.bottom() + d)})
            probes.push_back(p);
    QStringList moves;
    for (QPoint p : probes)
        moves << "mousemove" << QString::number(origin->x() + p.x()) << QString::number(origin->y() + p.y())
              << "click" << "1";
    qApp->installEventFilter(&log);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), moves);
    ASSERT_TRUE(xdotool.waitForStarted());
    for (int i = 0; i < 1500 && log.releases < int(probes.size()); ++i)
        road::wait(20);
    xdotool.waitForFinished();
    road::settle();
    qApp->removeEventFilter(&log);
    ASSERT_EQ(log.releases, int(probes.size())) << "not every click reached the window";
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(log.clicked.count(int(i) + 1) == 1, frame.contains(probes[i]))
            << "device pixel " << probes[i].x() << ", " << probes[i].y() << " of the window, frame " << frame.x()
            << ", " << frame.y() << " " << frame.width() << " x " << frame.height();
}
