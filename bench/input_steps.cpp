// The input steps on a folder of 10,000 files, side by side with the shell:
// listing the folder into the folder list against `ls -1`, and building the
// track list (lengths, play times, both grids, totals) against
// `find DIR -maxdepth 1 -printf '%s\n'`. Prints the times and the ratios.
// Run: build-bench/bin/bench_input_steps [files]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/globals.h"
#include "core/object.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "os/dirlist.h"
#include "os/paths.h"
#include "steps/input/tabpage_1.h"
#include "steps/input/tabpage_2.h"
#include "support.h"

namespace {

// Wall-clock time of one call of f, in seconds, taken on the steady clock so that a change of the
// system clock during the call does not shift it.
double seconds(const std::function<void()>& f)
{
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs, which keeps the page cache and scheduling noise out.
double best(int runs, const std::function<void()>& f)
{
    // Starting at 1e9 lets the first run always set the result; with no runs at all, 1e9 is what
    // comes back.
    double t = 1e9;
    for (int i = 0; i < runs; ++i)
        t = std::min(t, seconds(f));
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Headless headless;
    QApplication app(argc, argv);
    const bench::SystemObjects systemObjects;
    // No lower bound here: a count of zero or a non-number argument gives an empty folder.
    const int files = argc > 1 ? std::atoi(argv[1]) : 10000;

    QTemporaryDir disk;
    const std::string root = disk.path().toStdString();
    // Maps drive D to the temporary folder, so that "D:\\music" below names the same folder as
    // `folder`.
    rt::os::setDrive('D', root);
    QDir().mkpath(disk.filePath("music"));
    for (int i = 0; i < files; ++i) {
        // Extensions cycle with i % 3 (0 .mp3, 1 .wma, 2 .txt), and each file holds i % 4096
        // bytes; file 5000, for example, is a .txt of 904 bytes.
        const char* ext = i % 3 == 0 ? ".mp3" : i % 3 == 1 ? ".wma" : ".txt";
        QFile f(disk.filePath(QString("music/track %1%2").arg(i, 5, 10, QChar('0')).arg(ext)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(i % 4096, 'x'));
    }
    const std::string folder = root + "/music";

    rt::dialogs::ScriptedDialogHost dialog;
    rt::dialogs::ScopedDialogHost scoped(dialog);
    gs_path = "D:\\";
    rt::Open(w_main_left);
    tabpage_1* page = w_main_left->tab_1->tabpage_1;
    tabpage_2* tracks = w_main_left->tab_1->tabpage_2;

    const double ls = best(5, [&] { std::system(("ls -1 '" + folder + "' > /dev/null").c_str()); });
    const double listing = best(5, [&] {
        // The answer is pushed inside the timed call, so each of the five runs has a chosen folder
        // waiting for its dialog.
        dialog.push(rt::dialogs::DialogAnswer::chosen({"D:\\music"}));
        page->cb_1_selectfolder->clicked();
    });

    const double dironly = best(5, [&] { rt::os::dirList("D:\\music\\*", 18); });
    std::printf("dirList alone: %.4f s\n", dironly);
    const double find = best(5, [&] {
        std::system(("find '" + folder + "' -maxdepth 1 -printf '%s\\n' > /dev/null").c_str());
    });
    // Timed once, not the best of five.
    const double choosing = seconds([&] { page->cb_1_selectall->clicked(); });
    rt::String total;
    const double building = best(5, [&] {
        // Each run resets the track page, moves to tab 2 and takes the next step, so the five runs
        // measure the same build rather than adding to one another's rows.
        tracks->cb_2_reset->clicked();
        w_main_left->tab_1->SelectTab(2);
        page->cb_1_nextstep->clicked();
        const rt::ReportView& view = tracks->dw_2->view();
        // The sum of lengths is the value the grid computes for its object named compute_2, kept
        // from the last run for the print-out.
        total = view.computeValue(view.definition().objects[size_t(view.definition().findObject("compute_2"))]);
    });

    std::printf("entries listed: %d, track rows: %ld, sum of lengths: %s\n", int(page->plb_file->TotalItems()),
                long(tracks->dw_2->RowCount()), total.c_str());
    std::printf("listing:  %.4f s   ls -1: %.4f s   ratio %.2f\n", listing, ls, listing / ls);
    std::printf("select all: %.4f s\n", choosing);
    std::printf("tracks:   %.4f s   find:  %.4f s   ratio %.2f\n", building, find, building / find);
    rt::Close(w_main_left);
    // Posted work left after the window closes runs here, before the program returns.
    rt::PostedQueue::drain();
    return 0;
}
