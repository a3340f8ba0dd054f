// Large folders and large reports, measured against `ls -1` in the same run
// so that the figures hold on any machine:
//   - os::dirList as a whole process (bench_list_folder, beside this one),
//   - DirList into a sorted picture list box, in process, at two sizes to
//     show the growth,
//   - 10,000 inserted rows through a shown report control and through the
//     report alone,
//   - PDF jobs into a folder that already holds many.
// Run from the program folder: build/bin/bench_folders [files]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "os/dirlist.h"
#include "os/paths.h"
#include "os/printers.h"
#include "support.h"
#include "ui/ui.h"

namespace {

constexpr int kRuns = 9;

// The median of kRuns timings of `run`, in milliseconds.
double medianMs(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Two timings taken in turns, so that a load that comes and goes weighs on
// both alike: the medians of each, in milliseconds.
std::pair<double, double> medianPairMs(const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> ta, tb;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        ta.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        b();
        tb.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
    return {ta[ta.size() / 2], tb[tb.size() / 2]};
}

// A folder of `count` music files with names in mixed case, made in an
// order that is not the sorted one.
void makeFolder(const QString& path, int count)
{
    QDir().mkpath(path);
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int i : order) {
        char name[96];
        std::snprintf(name, sizeof name, "%s%05d - A Title of Some Length.mp3", i % 3 ? "track " : "Track ", i);
        QFile f(path + "/" + name);
        f.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(path + "/Sub folder");
}

struct w_bench : rt::Window {
    rt::PictureListBox* plb_files = nullptr;
    rt::ReportControl* dw_rows = nullptr;
    w_bench() : rt::Window("w_bench")
    {
        Width = 2000;
        Height = 2000;
    }
    void create() override
    {
        plb_files = insert<rt::PictureListBox>(0, 0, 1000, 1800);
        plb_files->AddPicture("Custom039!");
        plb_files->AddPicture("Custom040!");
        dw_rows = insert<rt::ReportControl>(1000, 0, 1000, 1800);
    }
};
w_bench* w_bench_var = nullptr;

const char* const kGrid =
    "tavrel-report 1\nreport name=rows presentation=grid\nband header height=60\nband detail height=68\n"
    "column name=filename type=char(256)\ncolumn name=filelen type=number\n"
    "object column name=filename band=detail x=0 y=4 width=490 height=60 id=1\n"
    "object column name=filelen band=detail x=500 y=4 width=490 height=60 id=2\nend\n";

} // namespace

int main(int argc, char** argv)
{
    const bench::Headless headless;
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;

    QTemporaryDir tmp;
    const QString small = tmp.path() + "/small", large = tmp.path() + "/large";
    makeFolder(small, files);
    makeFolder(large, files * 2);
    const std::string lister = (QCoreApplication::applicationDirPath() + "/bench_list_folder").toStdString();
    const QString cwd = QDir::currentPath();

    std::printf("%d files (and %d for the growth), median of %d runs\n\n", files, files * 2, kRuns);
    const auto [ls, listProcess] = medianPairMs([&] { bench::runQuietly({"ls", "-1", small.toStdString()}); },
                                                [&] { bench::runQuietly({lister, small.toStdString()}); });
    std::printf("%-52s %8.2f ms\n", "ls -1 (whole process)", ls);

    const double listInProcess = medianMs([&] { rt::os::dirList(rt::os::toWindowsPath(small.toStdString()) + "\\*", 16); });
    QDir::setCurrent(cwd);
    std::printf("%-52s %8.2f ms  %5.2fx ls -1  (aim 1.5x)\n", "os::dirList (whole process)", listProcess,
                listProcess / ls);
    std::printf("%-52s %8.2f ms\n", "os::dirList (in process)", listInProcess);

    rt::Open(w_bench_var);
    rt::PictureListBox& plb = *w_bench_var->plb_files;
    const std::string smallSpec = rt::os::toWindowsPath(small.toStdString()) + "\\*";
    const std::string largeSpec = rt::os::toWindowsPath(large.toStdString()) + "\\*";
    const double fill = medianMs([&] { plb.DirList(smallSpec, 16); });
    const double fillLarge = medianMs([&] { plb.DirList(largeSpec, 16); });
    QDir::setCurrent(cwd);
    std::printf("%-52s %8.2f ms  %5.2fx ls -1  (aim 3x)\n", "DirList into a sorted picture list box", fill, fill / ls);
    std::printf("%-52s %8.2f ms  %5.2fx the smaller fill (linear: 2x)\n", "the same, twice the files", fillLarge,
                fillLarge / fill);

    QFile def(tmp.path() + "/rows.rvd");
    def.open(QIODevice::WriteOnly);
    def.write(kGrid);
    def.close();
    rt::ReportControl& dw = *w_bench_var->dw_rows;
    dw.DataObject = (tmp.path() + "/rows.rvd").toStdString();
    const double shown = medianMs([&] {
        dw.Reset();
        for (int i = 0; i < 10000; ++i)
            dw.InsertRow(0);
        QCoreApplication::processEvents();
    });
    rt::ReportView alone;
    alone.setDataObject((tmp.path() + "/rows.rvd").toStdString());
    const double model = medianMs([&] {
        alone.Reset();
        for (int i = 0; i < 10000; ++i)
            alone.InsertRow(0);
    });
    std::printf("%-52s %8.2f ms  (aim under 5 ms)\n", "10,000 InsertRow through a shown report control", shown);
    std::printf("%-52s %8.2f ms\n", "10,000 InsertRow into the report alone", model);
    rt::Close(w_bench_var);

    // PDF jobs into a folder of many earlier jobs.
    const QString pdfs = tmp.path() + "/pdf";
    QDir().mkpath(pdfs);
    for (int i = 1; i <= files; ++i) {
        QFile f(pdfs + QString("/job-%1.pdf").arg(i, 4, 10, QChar('0')));
        f.open(QIODevice::WriteOnly);
    }
    rt::os::setPdfOutputFolder(pdfs.toStdString());
    bool jobsWritten = true;
    const double job = medianMs([&] {
        rt::os::PrintJob j;
        jobsWritten = j.open("PDF", "bench") && j.close() && jobsWritten;
    });
    if (!jobsWritten)
        std::printf("(a PDF job could not be written)\n");
    std::printf("%-52s %8.2f ms  %5.2fx ls -1\n", "one PDF job into a folder of as many jobs", job, job / ls);
    return 0;
}
