// The file manager on a large folder, against `ls -l` of the same folder
// measured in the same run, so that the figures hold on any machine:
//   - selecting the folder's tree item (every entry listed with its size,
//     type and time, then sorted by type),
//   - expanding a new tree item for it (every entry looked at, its
//     subfolders added),
//   - a header click that sorts the listed rows by size,
// each also at half the entries, to show the growth.
// Run: bin/bench_file_manager [files] (default 50000) in a build configured
// with -DTAVREL_BENCH=ON.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "os/paths.h"
#include "support.h"
#include "tools/w_filetimestamp.h"
#include "ui/ui.h"

namespace {

constexpr int kRuns = 5;

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A folder of `count` entries: files of assorted sizes with one subfolder
// in every hundred entries.
void makeFolder(const QString& path, int count)
{
    QDir().mkpath(path);
    for (int i = 0; i < count; ++i) {
        char name[64];
        if (i % 100 == 99) {
            std::snprintf(name, sizeof name, "Folder %05d", i);
            QDir().mkdir(path + "/" + name);
            continue;
        }
        std::snprintf(name, sizeof name, "%s%05d.mp3", i % 3 ? "track " : "Track ", i);
        QFile f(path + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.resize((i * 7919) % 100000);
    }
}

struct Figures {
    double ls = 0, select = 0, expand = 0, sort = 0;
};

// Times the window's select, expand and size sort on `folder`, each run
// in turn with `ls -l` of the same folder.
Figures measure(class w_filetimestamp& w, const QString& folder)
{
    const std::string windowsPath = rt::os::toWindowsPath(folder.toStdString());
    std::vector<double> ls, select, expand, sort;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        bench::runQuietly({"ls", "-l", folder.toStdString()});
        ls.push_back(msSince(t));

        rt::TreeViewItem item;
        item.Label = "bench";
        item.Data = windowsPath;
        item.Children = true;
        const rt::Long selected = w.tv_1->InsertItemLast(0, item);
        t.restart();
        w.tv_1->SelectItem(selected);
        QCoreApplication::processEvents();
        select.push_back(msSince(t));

        t.restart();
        w.lv_1->columnclick(2);
        QCoreApplication::processEvents();
        sort.push_back(msSince(t));

        // A new item each time: an item is populated on its first expansion only.
        const rt::Long expanded = w.tv_1->InsertItemLast(0, item);
        t.restart();
        w.tv_1->ExpandItem(expanded);
        QCoreApplication::processEvents();
        expand.push_back(msSince(t));
        w.tv_1->DeleteItem(expanded);
        w.tv_1->DeleteItem(selected);
    }
    return {bench::median(ls), bench::median(select), bench::median(expand), bench::median(sort)};
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Headless headless;
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(100, std::atoi(argv[1])) : 50000;

    QTemporaryDir tmp;
    const QString half = tmp.path() + "/half", whole = tmp.path() + "/whole";
    makeFolder(half, files / 2);
    makeFolder(whole, files);

    rt::Open(w_filetimestamp);
    const Figures h = measure(*w_filetimestamp, half);
    const Figures f = measure(*w_filetimestamp, whole);
    rt::Close(w_filetimestamp);

    std::printf("a folder of %d entries (and %d for the growth), median of %d runs\n\n", files, files / 2, kRuns);
    std::printf("%-40s %9.1f ms\n", "ls -l (whole process)", f.ls);
    std::printf("%-40s %9.1f ms  %5.2fx ls -l  (aim 2x)   half the entries: %6.1f ms (linear: 0.5x, got %.2fx)\n",
                "select (list every entry)", f.select, f.select / f.ls, h.select, h.select / f.select);
    std::printf("%-40s %9.1f ms  %5.2fx ls -l              half the entries: %6.1f ms (linear: 0.5x, got %.2fx)\n",
                "expand (add the subfolders)", f.expand, f.expand / f.ls, h.expand, h.expand / f.expand);
    std::printf("%-40s %9.1f ms  %5.2fx ls -l              half the entries: %6.1f ms (linear: 0.5x, got %.2fx)\n",
                "sort by size (header click)", f.sort, f.sort / f.ls, h.sort, h.sort / f.sort);
    return 0;
}
