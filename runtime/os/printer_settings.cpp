// The printer settings store (printers.json) and the table of papers: each
// printer's settings, checked against the papers it offers.
#include "os/printers_parts.h"

#include "os/atomic_file.h"
#include "os/home.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace rt::os {

using namespace detail;

QString detail::runtimeHome() { return qs(homeFolder()); }

namespace {

// The printer choices of the program live in one small file of the home:
// {"pdfFolder": folder, "printers": {name: settings}, "seededDevice": entry}.
// The default printer is kept where the program itself reads and writes it:
// the "Device" entry; "seededDevice" names the entry the runtime wrote there
// itself.
QString storePath() { return runtimeHome() + "/printers.json"; }

} // namespace

std::optional<QJsonObject> detail::readStore()
{
    QFile f(storePath());
    if (!f.exists())
        return QJsonObject{};
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QJsonObject detail::loadStore() { return readStore().value_or(QJsonObject{}); }

bool detail::saveStore(const QJsonObject& store)
{
    QDir().mkpath(runtimeHome());
    return writeFileAtomically(ss(storePath()), QJsonDocument(store).toJson().toStdString());
}

namespace {

// Tenths of a millimetre of a Qt page size, upright.
Paper paperOf(int code, const QPageSize& size)
{
    QSizeF mm = size.definitionUnits() == QPageSize::Millimeter ? size.definitionSize()
                                                                 : size.size(QPageSize::Millimeter);
    int a = int(std::lround(mm.width() * 10)), b = int(std::lround(mm.height() * 10));
    return Paper{code, ss(size.name()), std::min(a, b), std::max(a, b)};
}

// The papers the runtime knows: every paper code that Qt maps to a size of
// its own and back to the same code.
const std::vector<Paper>& paperTable()
{
    static const std::vector<Paper> table = [] {
        std::vector<Paper> t;
        for (int code = 1; code < kPaperUser; ++code) {
            QPageSize::PageSizeId id = QPageSize::id(code);
            if (id == QPageSize::Custom || QPageSize::windowsId(id) != code)
                continue;
            t.push_back(paperOf(code, QPageSize(id)));
        }
        return t;
    }();
    return table;
}

Paper userPaper() { return Paper{kPaperUser, "User-defined", 0, 0}; }

// The paper of a size the print system gives in hundredths of a millimetre:
// the table's paper of that size, else a paper 256 of exactly that size.
Paper paperOfSize(const CupsPaper& size)
{
    const QSizeF mm(size.width / 100.0, size.length / 100.0);
    const QPageSize page(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (page.id() != QPageSize::Custom)
        if (std::optional<Paper> known = paperByCode(page.windowsId()))
            return *known;
    const int a = int(std::lround(mm.width() * 10)), b = int(std::lround(mm.height() * 10));
    return Paper{kPaperUser, size.name, std::min(a, b), std::max(a, b)};
}

PrinterSettings defaultSettings(const std::string& name)
{
    PrinterSettings s;
    const CupsQueueDetails* info = isPdf(name) ? nullptr : hostDetails(name);
    if (!info)
        return s;
    if (info->defaultPaper) {
        Paper p = paperOfSize(*info->defaultPaper);
        s.paperSize = p.code;
        s.paperWidth = p.width;
        s.paperLength = p.length;
    }
    s.color = info->monochromeByDefault ? kColorMonochrome : kColorColor;
    s.duplex = info->sidesByDefault == "two-sided-long-edge"    ? kDuplexVertical
               : info->sidesByDefault == "two-sided-short-edge" ? kDuplexHorizontal
                                                                : kDuplexSimplex;
    const std::vector<int>& res = info->resolutions;
    if (!res.empty())
        s.resolution = std::find(res.begin(), res.end(), 600) != res.end() ? 600 : res.back();
    return s;
}

QJsonObject toJson(const PrinterSettings& s)
{
    return QJsonObject{{"paperSize", s.paperSize},     {"paperWidth", s.paperWidth},
                       {"paperLength", s.paperLength}, {"orientation", s.orientation},
                       {"copies", s.copies},           {"collate", s.collate},
                       {"color", s.color},             {"duplex", s.duplex},
                       {"resolution", s.resolution}};
}

PrinterSettings fromJson(const QJsonObject& o, PrinterSettings s)
{
    auto num = [&](const char* key, int& field) {
        if (o.value(key).isDouble())
            field = o.value(key).toInt();
    };
    num("paperSize", s.paperSize);
    num("paperWidth", s.paperWidth);
    num("paperLength", s.paperLength);
    num("orientation", s.orientation);
    num("copies", s.copies);
    num("color", s.color);
    num("duplex", s.duplex);
    num("resolution", s.resolution);
    if (o.value("collate").isBool())
        s.collate = o.value("collate").toBool();
    return s;
}

} // namespace

QPageLayout detail::layoutOf(const PrinterSettings& s)
{
    QPageSize size;
    QPageSize::PageSizeId id = s.paperSize == kPaperUser ? QPageSize::Custom : QPageSize::id(s.paperSize);
    if (id != QPageSize::Custom)
        size = QPageSize(id);
    else
        size = QPageSize(QSizeF(s.paperWidth / 10.0, s.paperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, s.orientation == kOrientLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

std::optional<Paper> paperByCode(int code)
{
    for (const Paper& p : paperTable())
        if (p.code == code)
            return p;
    return std::nullopt;
}

std::vector<Paper> printerPapers(const std::string& name)
{
    if (isPdf(name)) {
        std::vector<Paper> all = paperTable();
        all.push_back(userPaper());
        return all;
    }
    if (!hostPrinter(name))
        return {};
    const CupsQueueDetails* info = hostDetails(name);
    // A queue that names no papers (one that passes jobs on as they are)
    // takes any.
    if (!info || info->papers.empty())
        return printerPapers(kPdfPrinterName);
    std::vector<Paper> papers;
    for (const CupsPaper& size : info->papers) {
        Paper paper = paperOfSize(size);
        if (paper.code == kPaperUser)
            continue;  // sizes without a code of their own are reached through 256
        if (std::none_of(papers.begin(), papers.end(), [&](const Paper& p) { return p.code == paper.code; }))
            papers.push_back(paper);
    }
    if (info->customPapers)
        papers.push_back(userPaper());
    return papers;
}

std::optional<PrinterSettings> printerSettings(const std::string& name)
{
    if (!printerExists(name))
        return std::nullopt;
    QJsonObject stored = loadStore().value("printers").toObject().value(qs(name)).toObject();
    return fromJson(stored, defaultSettings(name));
}

bool setPrinterSettings(const std::string& name, const PrinterSettings& settings)
{
    if (!printerExists(name))
        return false;
    PrinterSettings s = settings;
    if (s.orientation != kOrientPortrait && s.orientation != kOrientLandscape)
        return false;
    if (s.copies < 1 || s.copies > 32767 || (s.color != kColorMonochrome && s.color != kColorColor)
        || s.duplex < kDuplexSimplex || s.duplex > kDuplexHorizontal || s.resolution < 1 || s.resolution > 9600)
        return false;
    std::vector<Paper> papers = printerPapers(name);
    auto paper = std::find_if(papers.begin(), papers.end(), [&](const Paper& p) { return p.code == s.paperSize; });
    if (paper == papers.end())
        return false;
    if (s.paperSize == kPaperUser) {
        if (s.paperWidth <= 0 || s.paperLength <= 0 || s.paperWidth > 32767 || s.paperLength > 32767)
            return false;
    } else {
        s.paperWidth = paper->width;
        s.paperLength = paper->length;
    }
    std::optional<QJsonObject> store = readStore();
    if (!store)
        return false;
    QJsonObject printers = store->value("printers").toObject();
    printers.insert(qs(name), toJson(s));
    store->insert("printers", printers);
    return saveStore(*store);
}
} // namespace rt::os
