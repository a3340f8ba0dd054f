// The report engine's costs: drawing a cover for the printer, filling and
// drawing a large grid, Describe/Modify, a report file round trip, and how
// reading a definition with many objects and importing many lines grow with
// their size: each at four doubling sizes, with the items per second of each
// and the fit to N (BigO, RMS). Time growing with the square of the size
// halves the rate at every doubling; a drop at one step only is the caches.
// The grid control at 100,000 rows: a repaint scrolled to rows 1, 10,000,
// 40,000 and 100,000, and a click on a row at its start and at its end,
// each with its ratio to a repaint at row 1 measured in the same run
// ("vs_row_1").
// A key in the cover's cell editor (a letter typed and taken back, Right,
// Down) in a track list of 100 lines at 100, 150 and 200 %, with the
// repaint it asks for: the median CPU time of a key ("cpu_ms_median").
// Run from the program folder: build-bench/bin/bench_report
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "report/format.h"
#include "report/render.h"
#include "report/report.h"
#include "report/widget.h"
#include <QKeyEvent>
#include <QPlainTextEdit>
#include "support.h"

namespace {

rt::report::Definition gridDefinition()
{
    using namespace rt::report;
    Definition d;
    d.name = "d_bench";
    d.presentation = Presentation::Grid;
    d.header.height = 68;
    d.detail.height = 68;
    d.summary.height = 64;
    const char* names[] = {"filename", "filepath", "filelen", "filetype"};
    for (int i = 0; i < 4; ++i) {
        ColumnDef c;
        c.name = names[i];
        c.type = i == 2 ? "number" : "char";
        c.length = 256;
        d.columns.push_back(c);
        ReportObject header;
        header.name = std::string(names[i]) + "_t";
        header.band = BandId::Header;
        header.x = 9 + i * 500;
        header.y = 4;
        header.width = 490;
        header.height = 60;
        header.text = names[i];
        d.objects.push_back(header);
        ReportObject col;
        col.kind = ObjectKind::Column;
        col.name = names[i];
        col.columnId = i + 1;
        col.x = 9 + i * 500;
        col.y = 4;
        col.width = 490;
        col.height = 60;
        col.tabOrder = 10 * (i + 1);
        d.objects.push_back(col);
    }
    ReportObject sum;
    sum.kind = ObjectKind::Compute;
    sum.name = "compute_2";
    sum.band = BandId::Summary;
    sum.expression = "sum(filelen for all)";
    sum.x = 1009;
    sum.width = 490;
    sum.height = 56;
    d.objects.push_back(sum);
    return d;
}

void fillGrid(rt::ReportView& v, int rows)
{
    v.setDefinition(gridDefinition());
    for (int i = 0; i < rows; ++i) {
        rt::Long r = v.InsertRow(0);
        v.SetItem(r, rt::Integer(1), "track " + std::to_string(i) + ".mp3");
        v.SetItem(r, rt::Integer(3), std::to_string(1000 + i));
    }
}

void BM_RenderDvdCover300dpi(benchmark::State& state)
{
    rt::ReportView v;
    v.setDataObject("d_12cm_dvd");
    v.InsertRow(0);
    std::string items;
    for (int i = 1; i <= 60; ++i)
        items += std::to_string(i) + ". A track title of some length\r\n";
    for (const char* c : {"title_left", "title_right"})
        v.SetItem(1, c, "A disc title for the cover");
    for (const char* c : {"item_left", "item_right"})
        v.SetItem(1, c, items.substr(0, 2048));
    for (const char* c : {"mask_left", "mask_right"})
        v.SetItem(1, c, "Other information about the disc, 2026");
    rt::report::PageSetup setup = rt::report::pageSetup(v);
    const double dpi = 300;
    QImage page(int(setup.paperMm.width() / 25.4 * dpi), int(setup.paperMm.height() / 25.4 * dpi), QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter p(&page);
        rt::report::paintPage(p, v, setup, 0, QPointF(0, 0), dpi / 96.0);
    }
}
BENCHMARK(BM_RenderDvdCover300dpi)->Unit(benchmark::kMillisecond);

// A cover holding the three texts of the file list, drawn on the screen
// at 100 % (the designer's repaint), as a preview page at 100 % and as a
// printed page at 600 dpi. The texts: 40 ordinary track lines (the
// reference, measured in the same run), 100,000 short lines, 200 lines of
// 32,767 characters, and 200 lines of Hebrew, Arabic and Latin mixed. The
// counter "ratio" is each drawing's time over the reference's on the same
// surface; a box shows what fits it, so a large text should cost about what
// the reference does. Measured on 8 shared cores (repaint ratios; screen,
// preview, paper): before the layout was bounded and kept, short lines 76,
// 113, 1.3; long lines 672, 615, 10.9; mixed 5.1, 6.3, 0.65. After: short
// lines 1.2, 0.9, 0.2; long lines 2.4, 2.8, 6.3 (boxes filled edge to edge
// with glyphs drawn as outlines at 600 dpi); mixed 1.7, 2.0, 0.4.
enum CoverText { Tracks40, ShortLines, LongLines, MixedScripts };
enum CoverSurface { Screen, Preview, Paper };

void setCoverTexts(rt::ReportView& v, CoverText kind)
{
    v.setDataObject("d_12cm_dvd");
    v.InsertRow(0);
    std::string items;
    switch (kind) {
    case Tracks40:
        for (int i = 1; i <= 40; ++i)
            items += std::to_string(i) + ". A track title of some length  03:2" + std::to_string(i % 10) + "\r\n";
        break;
    case ShortLines:
        for (int i = 1; i <= 100000; ++i)
            items += std::to_string(i) + ". song\r\n";
        break;
    case LongLines:
        for (int i = 1; i <= 200; ++i)
            items += std::to_string(i) + std::string(32767 - std::to_string(i).size(), i % 7 ? 'x' : ' ') + "\r\n";
        break;
    case MixedScripts:
        for (int i = 1; i <= 200; ++i)
            items += std::to_string(i) + ". \xD7\xA9\xD7\x99\xD7\xA8 \xD7\x90\xD7\x97\xD7\x93 "
                     "\xD8\xA3\xD8\xBA\xD9\x86\xD9\x8A\xD8\xA9 \xD9\x88\xD8\xA7\xD8\xAD\xD8\xAF\xD8\xA9 a song "
                     "\xD7\xA9\xD7\x9C \xD7\x94\xD7\x99\xD7\x9D \xD9\x84\xD9\x84\xD8\xA8\xD8\xAD\xD8\xB1\r\n";
        break;
    }
    v.SetItem(1, "title_left", kind == Tracks40 ? std::string("A disc title for the cover") : items);
    v.SetItem(1, "item_left", items);
    v.SetItem(1, "mask_left", kind == Tracks40 ? std::string("Other information about the disc, 2026") : items);
}

// One drawing of the cover on a surface.
void drawCover(const rt::ReportView& v, CoverSurface surface, QImage& image)
{
    image.fill(Qt::white);
    QPainter p(&image);
    if (surface == Screen) {
        rt::report::Target t;
        t.visibleUnits = QRectF(0, 0, image.width() / rt::report::kPixelsPerUnitX,
                                image.height() / rt::report::kPixelsPerUnitY);
        rt::report::paint(p, v, t);
    } else {
        const rt::report::PageSetup setup = rt::report::pageSetup(v);
        rt::report::paintPage(p, v, setup, 0, QPointF(0, 0), surface == Paper ? 600 / 96.0 : 1.0);
    }
}

QImage surfaceImage(const rt::ReportView& v, CoverSurface surface)
{
    if (surface == Screen)
        return QImage(1200, 900, QImage::Format_RGB32);
    const rt::report::PageSetup setup = rt::report::pageSetup(v);
    const double dpi = surface == Paper ? 600 : 96;
    return QImage(int(setup.paperMm.width() / 25.4 * dpi), int(setup.paperMm.height() / 25.4 * dpi),
                  QImage::Format_RGB32);
}

double secondsOf(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CoverWithLargeText(benchmark::State& state)
{
    const auto kind = CoverText(state.range(0));
    const auto surface = CoverSurface(state.range(1));
    rt::ReportView reference;
    setCoverTexts(reference, Tracks40);
    QImage image = surfaceImage(reference, surface);
    drawCover(reference, surface, image);
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
        times.push_back(secondsOf([&] { drawCover(reference, surface, image); }));
    std::sort(times.begin(), times.end());
    const double referenceTime = times[2];
    rt::ReportView v;
    setCoverTexts(v, kind);
    // The first drawing lays the texts out; the repaints that follow are timed.
    const double first = secondsOf([&] { drawCover(v, surface, image); });
    double total = 0;
    for (auto _ : state)
        total += secondsOf([&] { drawCover(v, surface, image); });
    state.counters["ratio"] = total / double(state.iterations()) / referenceTime;
    state.counters["first_ratio"] = first / referenceTime;
    state.counters["reference_ms"] = referenceTime * 1000;
}
BENCHMARK(BM_CoverWithLargeText)
    ->ArgsProduct({{Tracks40, ShortLines, LongLines, MixedScripts}, {Screen, Preview, Paper}})
    ->ArgNames({"text", "surface"})
    ->Unit(benchmark::kMillisecond);

// The items text of 200 lines of 32,767 characters written vertically
// (Char Vertical), against the same text laid out across in the same box
// and font, measured in the same run: a designer repaint at 100 %, a
// preview page and a printed page at 600 dpi. A vertical box shows what
// fits it, as a box across does: "ratio" is the vertical drawing's time
// over the one across; the aim is within three times it plus 20 ms
// ("within_aim" 1). Measured on 8 busy shared cores (ratio; screen,
// preview, paper): before the columns stopped at the box, 3,300, 4,900 and
// 5.3 (3.8 s a repaint); after, 8 to 10, 12 to 13 and 0.15 (10 ms a
// repaint, against 1 ms across; 110 ms for the paper page against 700).
void BM_VerticalText(benchmark::State& state)
{
    const auto surface = CoverSurface(state.range(0));
    auto cover = [](bool vertical) {
        auto v = std::make_unique<rt::ReportView>();
        v->setDataObject("d_12cm_dvd");
        v->InsertRow(0);
        std::string items;
        for (int i = 1; i <= 200; ++i)
            items += std::to_string(i) + std::string(32767 - std::to_string(i).size(), i % 7 ? 'x' : ' ') + "\r\n";
        v->SetItem(1, "item_left", items);
        v->Modify(std::string("item_left.Font.Face = ") + (vertical ? "\"@Arial\"" : "\"Arial\""));
        return v;
    };
    // The median of some drawings after the first, which lays the text out.
    auto timed = [&](const rt::ReportView& v, QImage& image, int count) {
        drawCover(v, surface, image);
        std::vector<double> times;
        for (int i = 0; i < count; ++i)
            times.push_back(secondsOf([&] { drawCover(v, surface, image); }));
        return bench::median(times);
    };
    const auto across = cover(false);
    QImage image = surfaceImage(*across, surface);
    const double acrossTime = timed(*across, image, 5);
    const auto vertical = cover(true);
    drawCover(*vertical, surface, image);
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(secondsOf([&] { drawCover(*vertical, surface, image); }));
    const double verticalTime = bench::median(times);
    state.counters["ratio"] = verticalTime / acrossTime;
    state.counters["across_ms"] = acrossTime * 1000;
    state.counters["within_aim"] = verticalTime <= 3 * acrossTime + 0.020 ? 1 : 0;
}
BENCHMARK(BM_VerticalText)->DenseRange(Screen, Paper)->ArgName("surface")->Unit(benchmark::kMillisecond);

void BM_InsertAndSet10000Rows(benchmark::State& state)
{
    for (auto _ : state) {
        rt::ReportView v;
        fillGrid(v, 10000);
        benchmark::DoNotOptimize(v.RowCount());
    }
}
BENCHMARK(BM_InsertAndSet10000Rows)->Unit(benchmark::kMillisecond);

void BM_RenderOneScreenOf10000RowGrid(benchmark::State& state)
{
    rt::ReportView v;
    fillGrid(v, 10000);
    QImage screen(800, 600, QImage::Format_RGB32);
    rt::report::Layout l = rt::report::measure(v);
    double top = l.detailTop + 5000.0 * l.rowHeight;
    for (auto _ : state) {
        QPainter p(&screen);
        rt::report::Target t;
        t.origin = QPointF(0, -top * rt::report::kPixelsPerUnitY);
        t.visibleUnits = QRectF(0, top, 800 / rt::report::kPixelsPerUnitX, 600 / rt::report::kPixelsPerUnitY);
        rt::report::paint(p, v, t);
    }
}
BENCHMARK(BM_RenderOneScreenOf10000RowGrid)->Unit(benchmark::kMillisecond);

// The grid control as the track list shows it: 100,000 rows under column
// headers, with the count and the sum below them, in a window of 800 x 600.
constexpr int kGridRows = 100000;

// The grid control, made at its first use; main lets it go before the
// application object, which every widget must die before.
std::unique_ptr<rt::ReportWidget>& gridSlot()
{
    static std::unique_ptr<rt::ReportWidget> w;
    return w;
}

rt::ReportWidget& gridControl()
{
    std::unique_ptr<rt::ReportWidget>& w = gridSlot();
    if (!w) {
        w = std::make_unique<rt::ReportWidget>();
        w->resize(800, 600);
        w->show();
        fillGrid(w->view(), kGridRows);
        QCoreApplication::processEvents();
    }
    return *w;
}

// Scrolls the grid so that `row` lies right below the column headers.
void scrollToRow(rt::ReportWidget& w, rt::Long row)
{
    w.view().ScrollToRow(row);
    QCoreApplication::processEvents();
}

// The median of some repaints at row 1, the reference of the ratios.
double repaintAtRow1()
{
    static double reference = 0;
    if (reference == 0) {
        rt::ReportWidget& w = gridControl();
        scrollToRow(w, 1);
        for (int i = 0; i < 20; ++i) // the first ones fill the font caches
            w.viewport()->repaint();
        std::vector<double> times;
        for (int i = 0; i < 51; ++i)
            times.push_back(secondsOf([&] { w.viewport()->repaint(); }));
        reference = bench::median(times);
    }
    return reference;
}

void BM_GridRepaintAtRow(benchmark::State& state)
{
    const double reference = repaintAtRow1();
    rt::ReportWidget& w = gridControl();
    scrollToRow(w, state.range(0));
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(secondsOf([&] { w.viewport()->repaint(); }));
    state.counters["vs_row_1"] = bench::median(times) / reference;
}
BENCHMARK(BM_GridRepaintAtRow)->Arg(1)->Arg(10000)->Arg(40000)->Arg(kGridRows)->Unit(benchmark::kMillisecond);

// A click on a row, at the start of the grid and at its
// end: the press and release (which opens the cell's editor) and the repaint
// that follows.
void BM_GridClickAtRow(benchmark::State& state)
{
    const double reference = repaintAtRow1();
    rt::ReportWidget& w = gridControl();
    scrollToRow(w, state.range(0));
    const QPoint at(40, 100); // a row wholly in sight below the headers
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), w.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(w.viewport(), &e);
    };
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(secondsOf([&] {
            send(QEvent::MouseButtonPress, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
            w.viewport()->repaint();
        }));
        state.PauseTiming();
        w.cancelEdit();
        state.ResumeTiming();
    }
    state.counters["vs_row_1"] = bench::median(times) / reference;
}
BENCHMARK(BM_GridClickAtRow)->Arg(1)->Arg(kGridRows - 20)->Unit(benchmark::kMillisecond);

// The CPU time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One of six keys in turn (a letter, Backspace, the four arrows) sent to
// `target`, `shown` repainted and the events handled; the CPU time it took.
double keyCpuMs(QWidget* target, QWidget* shown, int n)
{
    static const std::pair<int, const char*> keys[] = {{Qt::Key_M, "m"},    {Qt::Key_Backspace, ""},
                                                        {Qt::Key_Right, ""}, {Qt::Key_Down, ""},
                                                        {Qt::Key_Up, ""},    {Qt::Key_Left, ""}};
    const auto& [code, text] = keys[n % 6];
    const double before = threadCpuMs();
    QKeyEvent k(QEvent::KeyPress, code, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(target, &k);
    shown->repaint();
    QApplication::processEvents();
    return threadCpuMs() - before;
}

// A key in the cover's cell editor, in its median CPU time and against the
// same keys in a plain text edit of the same text and size in the same run.
void BM_CellEditorKey(benchmark::State& state)
{
    QString list;
    for (int i = 1; i <= 100; ++i)
        list += QString("%1%2 Harbour Lights.mp3\t00:03:%3")
                    .arg(i > 1 ? "\n" : "")
                    .arg(i, 2, 10, QChar('0'))
                    .arg(i % 60, 2, 10, QChar('0'));
    rt::ReportWidget w;
    w.resize(1000, 950);
    w.show();
    w.view().setDataObject("d_12cm");
    w.view().InsertRow(0);
    w.view().Modify("ReportView.Zoom=" + std::to_string(state.range(0)));
    w.view().SetItem(1, "item_left", list.toStdString());
    if (!w.beginEdit(1, "item_left")) {
        state.SkipWithError("no editor");
        return;
    }
    QPlainTextEdit* e = w.editor();
    QPlainTextEdit plain;
    plain.resize(e->size());
    plain.setPlainText(list);
    plain.show();
    for (QPlainTextEdit* edit : {e, &plain}) {
        QTextCursor c = edit->textCursor();
        c.setPosition(int(list.indexOf("50 ")));
        edit->setTextCursor(c);
    }
    QApplication::processEvents();
    std::vector<double> times;
    int n = 0;
    for (auto _ : state)
        times.push_back(keyCpuMs(e, w.viewport(), n++));
    // The plain text edit's keys after the loop, outside the timing.
    std::vector<double> reference;
    for (int i = 0; i < n; ++i)
        reference.push_back(keyCpuMs(&plain, plain.viewport(), i));
    state.counters["cpu_ms_median"] = bench::median(times);
    state.counters["vs_plain_text_edit"] = bench::median(times) / std::max(1e-3, bench::median(reference));
    w.cancelEdit();
}
BENCHMARK(BM_CellEditorKey)->Arg(100)->Arg(150)->Arg(200)->ArgName("zoom")->Unit(benchmark::kMillisecond);

void BM_Describe(benchmark::State& state)
{
    rt::ReportView v;
    v.setDataObject("d_12cm_dvd");
    for (auto _ : state)
        benchmark::DoNotOptimize(v.Describe("title_left.Font.height"));
}
BENCHMARK(BM_Describe);

void BM_Modify(benchmark::State& state)
{
    rt::ReportView v;
    v.setDataObject("d_12cm_dvd");
    for (auto _ : state)
        benchmark::DoNotOptimize(v.Modify("title_left.x = 500"));
}
BENCHMARK(BM_Modify);

void BM_ReportFileSaveAndLoad(benchmark::State& state)
{
    rt::ReportView v;
    v.setDataObject("d_12cm_dvd");
    v.InsertRow(0);
    v.SetItem(1, "item_left", std::string(2000, 'x'));
    std::string path = QDir::temp().filePath("bench_cover.rvr").toStdString();
    for (auto _ : state) {
        v.SaveAs(path, rt::SaveAsType::ReportFile, false);
        rt::ReportView w;
        w.setDataObject(path);
        benchmark::DoNotOptimize(w.RowCount());
    }
    QDir::temp().remove("bench_cover.rvr");
}
BENCHMARK(BM_ReportFileSaveAndLoad)->Unit(benchmark::kMicrosecond);

void BM_ParseDefinitionWithManyObjects(benchmark::State& state)
{
    const auto objects = state.range(0);
    std::string text = "tavrel-report 1\nreport name=big\ncolumn name=c type=char(10)\n";
    for (int64_t i = 0; i < objects; ++i)
        text += "object text name=t" + std::to_string(i) + " band=detail\n";
    text += "end\n";
    for (auto _ : state) {
        rt::report::ParsedReport parsed;
        std::string error;
        if (!rt::report::parseReport(text, parsed, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(parsed.def.objects.size());
    }
    state.SetItemsProcessed(state.iterations() * objects);
    state.SetComplexityN(objects);
}
BENCHMARK(BM_ParseDefinitionWithManyObjects)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ImportManyLines(benchmark::State& state)
{
    const auto lines = state.range(0);
    rt::report::ParsedReport parsed;
    std::string error;
    if (!rt::report::parseReport("tavrel-report 1\nreport name=two presentation=grid\n"
                                 "column name=a type=char(10)\ncolumn name=b type=char(10)\nend\n",
                                 parsed, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    QFile file(path);
    std::string data;
    for (int64_t i = 0; i < lines; ++i)
        data += "a\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(data.data(), qint64(data.size())) != qint64(data.size())) {
        state.SkipWithError("cannot write the lines to import");
        return;
    }
    file.close();
    for (auto _ : state) {
        rt::ReportView v;
        v.setDefinition(parsed.def);
        benchmark::DoNotOptimize(v.ImportFile(path.toStdString()));
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetComplexityN(lines);
}
BENCHMARK(BM_ImportManyLines)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Arg(800000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Freed memory stays with the process. Otherwise the heap goes back to
    // the system after every iteration once it passes the trim threshold,
    // and from that size on each iteration pays for fresh pages again (a
    // step of thirty times in a virtual machine), which hides how the
    // engine's own work grows with the size.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gridSlot().reset();
    return 0;
}
