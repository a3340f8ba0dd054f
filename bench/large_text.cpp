// Large texts through the input steps, side by side with reading the same
// file: "Open Txt" of a 16 MiB disc-text file into the three boxes (and of
// one with more lines than the boxes take, refused), and "Import" into the
// description grids of a track text of as many lines as Next Step carries
// on (and of an 8 MiB one, far more, refused), each until
// the window answers again (pending events and paints done). Prints the
// times, their ratios to the plain read, and the resident memory each
// operation added, as a multiple of the file's size. Then a text inside the
// size and line limits made of runs of combining marks (each line an "e"
// and 32,767 accents, 2 MiB): opened, painted and scrolled to its end in
// the items box, put into the box by the program, and imported into the
// grids and painted there. Then a heavy text of the same shape, 32 lines
// of 32,768 characters of emoji joined into families, beside its twin in
// ASCII: Open Txt, a paint of the items box, a key typed and a line pasted
// into it, and the caret left blinking for two seconds (the processor time
// it takes and the area it repaints), each with its ratio to the ASCII; then
// the most emoji a line keeps, 1,024, packed into short lines and spread
// over long ones.
// Last, a cover holding large texts of the file list, against one of 40
// track lines: into Edit Cover, a designer repaint, the preview and printing.
// Run: build-bench/bin/bench_large_text [MiB to open] [MiB to import]
#include <malloc.h>

#include <time.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "core/object.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "os/paths.h"
#include "report/print.h"
#include "steps/designer/tabpage_5.h"
#include "ui/reportcontrol.h"
#include "wizard/wizard.h"
#include "steps/input/disc_text.h"
#include "steps/input/tabpage_2.h"
#include "steps/input/tabpage_3.h"
#include "support.h"

namespace {

double seconds(const std::function<void()>& f)
{
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Resident memory of the process in bytes, now and at its peak since the
// peak was last reset.
double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atof(line.c_str() + field.size() + 1) * 1024;
    return 0;
}
double residentBytes() { return statusBytes("VmRSS"); }
double peakBytes() { return statusBytes("VmHWM"); }
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The reference: reading the file whole as text and counting its lines.
double plainRead(const QString& path)
{
    return seconds([&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        if (text.count(QChar('\n')) < 0)
            std::abort();
    });
}

void settle()
{
    QApplication::processEvents();
    rt::PostedQueue::drain();
    QApplication::processEvents();
}

struct Measured {
    double time = 0;
    double held = 0; // resident memory the result keeps
    double peak = 0; // the most resident memory on the way
};

Measured measure(const std::function<void()>& act)
{
    settle();
    malloc_trim(0);
    const double before = residentBytes();
    resetPeak();
    Measured m;
    m.time = seconds([&] {
        act();
        settle();
    });
    m.peak = peakBytes() - before;
    malloc_trim(0); // what was freed on the way is no part of what is held
    m.held = residentBytes() - before;
    return m;
}

void print(const char* what, double bytes, double reference, const Measured& m)
{
    const double mib = 1024 * 1024;
    std::printf("%-7s %5.1f MiB: %.3f s, reference %.4f s, ratio %.1f; memory held +%.0f MiB (%.1f x the file), "
                "peak +%.0f MiB (%.1f x)\n",
                what, bytes / mib, m.time, reference, m.time / reference, m.held / mib, m.held / bytes, m.peak / mib,
                m.peak / bytes);
}

// Processor time of the process so far, in seconds.
double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Counts the paints of a widget and the area they cover.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    ~PaintCounter() override { widget_->removeEventFilter(this); }
    long paints = 0;
    double pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += double(r.width()) * r.height();
        }
        return false;
    }

private:
    QWidget* widget_;
};

// One heavy line of `characters` characters: families of four joined by
// zero-width joiners (seven characters each), filled up with a man.
std::string emojiLine(int characters)
{
    const std::string man = "\xF0\x9F\x91\xA8", woman = "\xF0\x9F\x91\xA9", girl = "\xF0\x9F\x91\xA7",
                      boy = "\xF0\x9F\x91\xA6", zwj = "\xE2\x80\x8D";
    const std::string family = man + zwj + woman + zwj + girl + zwj + boy;
    std::string line;
    int n = 0;
    for (; n + 7 <= characters; n += 7)
        line += family;
    for (; n < characters; ++n)
        line += man;
    return line;
}

// The characters (code points) of UTF-8 text.
long charactersOf(const std::string& utf8)
{
    long n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Headless headless;
    QApplication app(argc, argv);
    const bench::SystemObjects systemObjects;
    const double openMiB = argc > 1 ? std::atof(argv[1]) : 16;
    const double importMiB = argc > 2 ? std::atof(argv[2]) : 8;

    QTemporaryDir disk;
    rt::os::setDrive('D', disk.path().toStdString());

    // Disc texts whose items fill the file: in lines of about 170
    // characters, as many lines as the boxes take at 16 MiB, and in short
    // lines of songs, far more lines than they take (refused).
    const size_t openBytes = size_t(openMiB * 1024 * 1024);
    auto writeDiscText = [&](const char* name, const std::string& song) {
        disc_texts texts;
        texts.title = "A very long disc";
        texts.copyright = "Mine";
        for (int i = 1; texts.item.size() + 4096 < openBytes; ++i)
            texts.item += std::to_string(i) + song + "\r\n";
        QFile f(disk.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(of_composedisctext(texts)));
    };
    writeDiscText("disc.tvz", ". a song from a long list of songs" + std::string(130, '.'));
    writeDiscText("short.tvz", ". a song from a long list of songs");
    // Track texts of the shortest lines, the most rows for their size: a
    // name, and a description on every tenth; as many lines as the grids
    // take, and a file of the size asked for, far more (refused).
    auto writeTracks = [&](const char* name, const std::function<bool(const std::string&, int)>& more) {
        std::string tracks;
        for (int i = 0; more(tracks, i); ++i)
            tracks += i % 10 ? "t\r\n" : "t\td\r\n";
        QFile f(disk.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(tracks));
    };
    const size_t importBytes = size_t(importMiB * 1024 * 1024);
    writeTracks("limit.txt", [](const std::string&, int i) { return i < tabpage_3::il_linecountlimit; });
    writeTracks("tracks.txt", [&](const std::string& t, int) { return t.size() + 16 < importBytes; });

    // 32 lines of an "e" and 32,767 combining acute accents: 32,768
    // characters a line.
    std::string accents;
    for (int i = 0; i < 32767; ++i)
        accents += "\xCC\x81";
    std::string marks, markTracks;
    for (int i = 0; i < 32; ++i) {
        marks += "e" + accents + "\r\n";
        markTracks += "m" + std::to_string(i) + "\te" + accents + "\r\n";
    }
    for (const auto& [name, text] : {std::pair{"marks.txt", &marks}, std::pair{"marktracks.txt", &markTracks}}) {
        QFile f(disk.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(*text));
    }

    rt::dialogs::ScriptedDialogHost dialog;
    rt::dialogs::ScopedDialogHost scoped(dialog);
    gs_path = "D:\\";
    rt::Open(w_main_left);
    tabpage_2* description = w_main_left->tab_1->tabpage_2;
    tabpage_3* fileList = w_main_left->tab_1->tabpage_3;

    // One operation on its page: the file chosen in the dialog, the button
    // clicked, the time until the window answers again.
    auto run = [&](const char* what, int tab, const char* name, const std::function<void()>& click) {
        const QString file = disk.filePath(name);
        w_main_left->tab_1->SelectTab(rt::Integer(tab));
        settle();
        const double reference = std::min(plainRead(file), plainRead(file));
        dialog.push(rt::dialogs::DialogAnswer::chosen({std::string("D:\\") + name}));
        print(what, double(QFile(file).size()), reference, measure(click));
    };
    run("open", 4, "disc.tvz", [&] { fileList->cb_3_open->clicked(); });
    run("refuse", 4, "short.tvz", [&] { fileList->cb_3_open->clicked(); });
    run("import", 3, "limit.txt", [&] { description->cb_2_imp->clicked(); });
    run("refuse", 3, "tracks.txt", [&] { description->cb_2_imp->clicked(); });
    std::printf("rows: %ld and %ld\n", long(description->dw_2->RowCount()), long(description->dw_3->RowCount()));

    // The text of combining marks: each step until the window answers.
    auto timed = [](const char* what, const std::function<void()>& act) {
        std::printf("%-26s %.3f s\n", what, measure(act).time);
    };
    auto paint = [](rt::DragObject* control) {
        control->widget()->grab();
    };
    auto scrollToEnd = [&](rt::DragObject* control) {
        auto* area = static_cast<QAbstractScrollArea*>(control->widget());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        paint(control);
    };
    w_main_left->tab_1->SelectTab(rt::Integer(4));
    settle();
    fileList->mle_item->Text = "items";
    dialog.push(rt::dialogs::DialogAnswer::chosen({"D:\\marks.txt"}));
    timed("marks: open", [&] { fileList->cb_3_open->clicked(); });
    timed("marks: paint the box", [&] { paint(fileList->mle_item); });
    timed("marks: scroll to the end", [&] { scrollToEnd(fileList->mle_item); });
    timed("marks: set by the program", [&] { fileList->mle_item->Text = marks; });
    timed("marks: paint the box", [&] { paint(fileList->mle_item); });
    timed("marks: scroll to the end", [&] { scrollToEnd(fileList->mle_item); });
    w_main_left->tab_1->SelectTab(rt::Integer(3));
    settle();
    description->cb_2_reset->clicked();
    dialog.push(rt::dialogs::DialogAnswer::chosen({"D:\\marktracks.txt"}));
    timed("marks: import", [&] { description->cb_2_imp->clicked(); });
    timed("marks: paint the grid", [&] { paint(description->dw_3); });
    std::printf("rows: %ld and %ld\n", long(description->dw_2->RowCount()), long(description->dw_3->RowCount()));
    for (const rt::dialogs::DialogRequest& r : dialog.requests())
        if (r.kind == rt::dialogs::DialogKind::MessageBox)
            std::printf("message: %s\n", r.text.c_str());

    // The heavy text against its ASCII twin: the same lines of the same
    // number of characters.
    struct Figures {
        double open = 0, paint = 0, key = 0, paste = 0, idle = 0;
        long idlePaints = 0;
        double idlePixels = 0;
        bool refused = false; // Open Txt refused the file: the box kept what it held
    };
    auto heavy = [&](const char* name, const std::string& line) {
        std::string text;
        for (int i = 0; i < 32; ++i)
            text += line + "\r\n";
        QFile f(disk.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(text));
        f.close();
        w_main_left->tab_1->SelectTab(rt::Integer(4));
        fileList->mle_item->Text = "items";
        settle();
        Figures fig;
        dialog.push(rt::dialogs::DialogAnswer::chosen({std::string("D:\\") + name}));
        const std::size_t asked = dialog.requests().size();
        fig.open = measure([&] { fileList->cb_3_open->clicked(); }).time;
        for (std::size_t i = asked; i < dialog.requests().size(); ++i)
            fig.refused = fig.refused || dialog.requests()[i].kind == rt::dialogs::DialogKind::MessageBox;
        auto* edit = static_cast<QPlainTextEdit*>(fileList->mle_item->widget());
        fig.paint = measure([&] { paint(fileList->mle_item); }).time;
        // The caret in the middle of the second line, the box in focus.
        QApplication::setActiveWindow(edit->window());
        edit->setFocus();
        QTextCursor at(edit->document()->findBlockByNumber(1));
        at.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 8);
        edit->setTextCursor(at);
        settle();
        fig.key = measure([&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
            QApplication::sendEvent(edit, &release);
        }).time;
        QGuiApplication::clipboard()->setText(QString::fromStdString(line));
        fig.paste = measure([&] { edit->paste(); }).time;
        // The caret blinking in an idle box.
        settle();
        {
            PaintCounter counter(edit->viewport());
            const double start = processorSeconds();
            QEventLoop idle;
            QTimer::singleShot(2000, &idle, &QEventLoop::quit);
            idle.exec();
            fig.idle = processorSeconds() - start;
            fig.idlePaints = counter.paints;
            fig.idlePixels = counter.pixels;
        }
        return fig;
    };
    const std::size_t seen = dialog.requests().size();
    auto compare = [&](const char* title, const std::string& heavyLine) {
        const Figures ascii = heavy("ascii.txt", std::string(std::size_t(charactersOf(heavyLine)), 'x'));
        const Figures emoji = heavy("emoji.txt", heavyLine);
        std::printf("32 lines of %s, against ASCII of the same shape%s:\n", title,
                    emoji.refused ? " (refused by Open Txt: the rest is the box as it stayed)" : "");
        auto row = [](const char* what, double e, double a) {
            std::printf("  %-28s %8.3f s  %8.3f s  ratio %.1f\n", what, e, a, a > 0 ? e / a : 0.0);
        };
        row("open", emoji.open, ascii.open);
        row("paint the box", emoji.paint, ascii.paint);
        row("a key", emoji.key, ascii.key);
        row("paste a line", emoji.paste, ascii.paste);
        row("caret idle 2 s, processor", emoji.idle, ascii.idle);
        std::printf("  %-28s %8ld    %8ld\n", "caret idle 2 s, paints", emoji.idlePaints, ascii.idlePaints);
        std::printf("  %-28s %8.0f    %8.0f\n", "caret idle 2 s, pixels", emoji.idlePixels, ascii.idlePixels);
    };
    compare("32,768 characters of emoji families", emojiLine(32768));
    compare("256 emoji families (1,792 characters)", emojiLine(1792));
    {
        // The same 256 families spread over a line of 32,768 characters.
        const std::string family = emojiLine(7);
        std::string spread;
        for (int i = 0; i < 256; ++i)
            spread += family + std::string(121, 'x');
        compare("256 emoji families spread over 32,768 characters", spread);
    }
    for (std::size_t i = seen; i < dialog.requests().size(); ++i)
        if (dialog.requests()[i].kind == rt::dialogs::DialogKind::MessageBox)
            std::printf("message: %s\n", dialog.requests()[i].text.c_str());

    // A cover holding the file list's three texts: going into Edit Cover, a
    // repaint of the designer at 100 %, the preview, and printing (to a PDF),
    // each as a ratio to the same for a cover of 40 ordinary track lines.
    // Measured (into, repaint, preview, print): before the layout was
    // bounded and kept, 100,000 short lines 0.71 s, 0.76 s, 1.52 s, 1.34 s;
    // 200 lines of 32,767 characters 7.5 s, 4.8 s, 11.4 s, 12.0 s. After:
    // 0.17 s, 0.008 s, 0.007 s, 0.014 s; 1.04 s, 0.006 s, 0.025 s, 0.034 s.
    std::string tracks40, shortLines, longLines, mixed;
    for (int i = 1; i <= 40; ++i)
        tracks40 += std::to_string(i) + ". A track title of some length  03:2" + std::to_string(i % 10) + "\r\n";
    for (int i = 1; i <= 100000; ++i)
        shortLines += std::to_string(i) + ". song\r\n";
    for (int i = 1; i <= 200; ++i)
        longLines += std::to_string(i) + std::string(32767 - std::to_string(i).size(), i % 7 ? 'x' : ' ') + "\r\n";
    for (int i = 1; i <= 200; ++i)
        mixed += std::to_string(i) + ". \xD7\xA9\xD7\x99\xD7\xA8 \xD7\x90\xD7\x97\xD7\x93 "
                 "\xD8\xA3\xD8\xBA\xD9\x86\xD9\x8A\xD8\xA9 \xD9\x88\xD8\xA7\xD8\xAD\xD8\xAF\xD8\xA9 a song "
                 "\xD7\xA9\xD7\x9C \xD7\x94\xD7\x99\xD7\x9D \xD9\x84\xD9\x84\xD8\xA8\xD8\xAD\xD8\xB1\r\n";
    rt::setPrintDeviceFactory([&](const rt::String&) -> std::unique_ptr<QPagedPaintDevice> {
        auto pdf = std::make_unique<QPdfWriter>(disk.filePath("cover.pdf"));
        pdf->setResolution(600);
        return pdf;
    });
    struct CoverTimes {
        double into = 0, repaint = 0, preview = 0, print = 0;
    };
    auto cover = [&](const std::string& title, const std::string& items, const std::string& copyright) {
        w_main_left->tab_1->SelectTab(rt::Integer(4));
        settle();
        fileList->mle_title->Text = title;
        fileList->mle_item->Text = items;
        fileList->mle_copyright->Text = copyright;
        wizard::current()->ii_style = 1;
        wizard::current()->ii_dvdcd = 1;
        CoverTimes t;
        t.into = measure([&] { w_main_left->tab_1->tabpage_5->of_nextstep(); }).time;
        rt::ReportControl* dw = w_main_left->cover();
        std::vector<double> times;
        for (int i = 0; i < 3; ++i)
            times.push_back(measure([&] { dw->widget()->grab(); }).time);
        t.repaint = bench::median(times);
        dw->Object("ReportView")["Print.Preview"] = "Yes";
        settle();
        t.preview = measure([&] { dw->widget()->grab(); }).time;
        dw->Object("ReportView")["Print.Preview"] = "No";
        t.print = measure([&] { dw->Print(); }).time;
        return t;
    };
    const CoverTimes reference = cover("A disc title", tracks40, "(c) 2026");
    std::printf("cover, 40 track lines: into Edit Cover %.3f s, repaint %.3f s, preview %.3f s, print %.3f s\n",
                reference.into, reference.repaint, reference.preview, reference.print);
    for (const auto& [what, text] : {std::pair{"100,000 short lines", &shortLines},
                                     std::pair{"200 lines of 32,767 characters", &longLines},
                                     std::pair{"200 lines of mixed scripts", &mixed}}) {
        const CoverTimes t = cover(*text, *text, *text);
        std::printf("cover, %s: into Edit Cover %.3f s (x%.1f), repaint %.3f s (x%.1f), preview %.3f s (x%.1f), "
                    "print %.3f s (x%.1f)\n",
                    what, t.into, t.into / reference.into, t.repaint, t.repaint / reference.repaint, t.preview,
                    t.preview / reference.preview, t.print, t.print / reference.print);
    }
    rt::setPrintDeviceFactory(nullptr);

    rt::Close(w_main_left);
    rt::PostedQueue::drain();
    return 0;
}
