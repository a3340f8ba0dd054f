// Opens and closes the cover item properties dialog many times over the main
// window, painting it each time, and prints the live GDI handles of every
// kind, the process's resident memory and the heap in use: with no dialog
// yet, after the first open and after all of them.
// Run: build/bin/bench_properties_dialog [opens] [pixmap cache KB]
// (defaults 500 and Qt's own 10240). The styles' pixmap cache fills up to
// its limit over the first few hundred opens; a small limit shows what the
// dialog itself keeps.
#include <QApplication>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/globals.h"
#include "core/object.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "os/paths.h"
#include "properties/w_properties.h"
#include "support.h"
#include "win32/handles.h"

namespace {

using rt::win32::HandleKind;

double residentMegabytes()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Figures {
    std::size_t fonts, brushes, pens, bitmaps, dcs, icons, regions, windows;
    double rss, heap;
};

Figures measure()
{
    auto n = [](HandleKind k) { return rt::win32::liveHandleCount(k); };
    return {n(HandleKind::Font),   n(HandleKind::Brush), n(HandleKind::Pen),     n(HandleKind::Bitmap),
            n(HandleKind::DC),     n(HandleKind::Icon),  n(HandleKind::Region), n(HandleKind::Window),
            residentMegabytes(), double(mallinfo2().uordblks) / (1024.0 * 1024.0)};
}

// One open of the modal dialog: once it is up it is painted whole and closed.
void openPaintClose()
{
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&timer] {
        if (!QApplication::activeModalWidget() || !w_properties)
            return;
        timer.stop();
        w_properties->widget()->grab();
        rt::Close(w_properties);
    });
    timer.start();
    rt::OpenWithParm(w_properties, "title_left");
    rt::PostedQueue::drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Headless headless;
    QApplication app(argc, argv);
    const int opens = argc > 1 ? std::atoi(argv[1]) : 500;
    if (argc > 2)
        QPixmapCache::setCacheLimit(std::atoi(argv[2]));

    QTemporaryDir disk;
    rt::os::setDrive('D', disk.path().toStdString());
    rt::dialogs::ScriptedDialogHost dialog;
    rt::dialogs::ScopedDialogHost scoped(dialog);
    gs_connect = rt::String("F");
    rt::Open(w_main_left);
    rt::ReportControl* cover = w_main_left->tab_1->tabpage_4->dw_1;
    cover->DataObject = "d_12cm";
    cover->InsertRow(0);
    cover->SetItem(1, "title_left", "My Disc");

    // The first open makes what the runtime keeps for the run (stock
    // pictures of the tabs, fonts): the growth is counted after it.
    const Figures start = measure();
    openPaintClose();
    const Figures first = measure();
    for (int i = 1; i < opens; ++i)
        openPaintClose();
    const Figures last = measure();

    std::printf("%d opens and closes of the properties dialog\n", opens);
    std::printf("%-10s %10s %10s %10s\n", "", "no dialog", "1 open", "all opens");
    const std::pair<const char*, std::size_t Figures::*> kinds[] = {
        {"fonts", &Figures::fonts}, {"brushes", &Figures::brushes}, {"pens", &Figures::pens},
        {"bitmaps", &Figures::bitmaps}, {"DCs", &Figures::dcs}, {"icons", &Figures::icons},
        {"regions", &Figures::regions}, {"windows", &Figures::windows},
    };
    for (const auto& [name, field] : kinds)
        std::printf("%-10s %10zu %10zu %10zu\n", name, start.*field, first.*field, last.*field);
    std::printf("%-10s %7.1f MB %7.1f MB %7.1f MB\n", "RSS", start.rss, first.rss, last.rss);
    std::printf("%-10s %7.1f MB %7.1f MB %7.1f MB\n", "heap used", start.heap, first.heap, last.heap);
    rt::Close(w_main_left);
    rt::PostedQueue::drain();
    return 0;
}
