/*
 * Holds one report definition with its rows in a RowStore, the current row, the view settings and
 * a list of change listeners, usable with or without a widget. setDataObject resolves a name or
 * path to a file, parses it, copies the view settings and hands definition and rows to
 * setDefinition. Row and cell methods take 1-based numbers, validate, change rows_ and call
 * notify(Change::Rows); notify clears the cache of computed values before calling the listeners.
 * Describe splits blank-separated paths for describeValue, and Modify parses assignments into a
 * list for assignAll, which checks every one with apply=false, plus the resulting band heights,
 * before applying any. Attribute objects from Object() read through describeValue and write
 * through assignAll, so both routes share one set of checks.
 */
#include "report/report.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/mark_runs.h"
#include "os/text_encoding.h"
#include "report/attributes.h"
#include "report/format.h"
#include "report/local_io.h"

namespace rt {

using namespace report;

namespace {

// Function-local static, built on first use; empty means definitionFolder falls back to the
// program folder.
QString& definitionFolderOverride()
{
    static QString folder;
    return folder;
}

// The blank set for every tokenizer here (Find, Describe, Modify) and for the leading-space test
// in parseNumber.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A number in the general format: up to 15 significant digits, no exponent
// for ordinary magnitudes, no trailing zeros.
String generalNumber(double v)
{
    char buf[64];
    // Example: 2.50 gives "2.5" and 1e20 gives "1e+20"; a non-finite value gives "inf" or "nan",
    // which parseNumber refuses.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Accepts only when strtod consumes the whole text and the result is finite, so "12 " and "inf"
// fail; the first-character test is needed because strtod itself skips leading blanks. `out` is
// written even on failure.
bool parseNumber(const String& text, double& out)
{
    if (text.empty() || text.size() > 64)
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out) && !isBlank(text[0]);
}

// The report-wide attributes "ReportView.…".
struct BandAttr {
    // Maps a band's attribute prefix to its BandId; assignAll keeps its band copies in this same
    // order and indexes them by size_t(id).
    const char* name;
    BandId id;
};
const BandAttr kBandAttrs[] = {
    {"header", BandId::Header}, {"detail", BandId::Detail}, {"summary", BandId::Summary}, {"footer", BandId::Footer}};

} // namespace

namespace report {

// Each ', " and ~ gets a ~ in front, so "it's" becomes 'it~'s', which Modify's quoted-value reader
// turns back into it's.
String quoteValue(const String& text)
{
    String out = "'";
    for (char c : text) {
        if (c == '\'' || c == '"' || c == '~')
            out += '~';
        out += c;
    }
    out += '\'';
    return out;
}

// An empty folder restores the default lookup.
void setDefinitionFolder(const String& localFolder) { definitionFolderOverride() = QString::fromStdString(localFolder); }

String definitionFolder()
{
    // A non-empty override wins; otherwise the "reports" folder beside the executable.
    if (!definitionFolderOverride().isEmpty())
        return definitionFolderOverride().toStdString();
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/reports")).toStdString();
}

} // namespace report

ReportView::ReportView() = default;
ReportView::~ReportView() = default;

int ReportView::addChangeListener(std::function<void()> listener)
{
    // Ids start at 1 and only grow, so an id removed once is never handed out again.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void ReportView::removeChangeListener(int id)
{
    // Removes every listener with this id; an unknown id changes nothing.
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ReportView::notify(Change change)
{
    // Stored before the listeners run so they can read lastChange(); the cache is dropped because
    // any change can alter a count or sum.
    lastChange_ = change;
    computed_.clear();
    auto listeners = listeners_; // a listener may add or remove listeners
    for (auto& l : listeners)
        l.second();
}

void ReportView::clear()
{
    // Resets definition, rows and view settings but leaves dataObject_, load status and listeners
    // alone, and does not notify; callers do.
    def_ = Definition{};
    hasDefinition_ = false;
    rows_.reset(0);
    computed_.clear();
    currentRow_ = 0;
    zoom_ = 100;
    preview_ = false;
    previewZoom_ = 100;
    rulers_ = false;
}

void ReportView::setDataObject(const String& nameOrPath)
{
    // Cleared first so that every failure path below leaves an empty report.
    clear();
    dataObject_ = nameOrPath;
    loadError_.clear();
    loadStatus_ = LoadStatus::Empty;
    if (nameOrPath.empty()) {
        notify();
        return;
    }
    String low = lowered(nameOrPath);
    // A slash or backslash, or a ".rvr"/".rvd" ending after at least one character, makes it a
    // path: "orders.rvd" is a path, "d_12cm" a definition name.
    bool isPath = nameOrPath.find_first_of("\\/") != String::npos
                  || (low.size() > 4 && (low.ends_with(".rvr") || low.ends_with(".rvd")));
    QString file;
    if (isPath) // a report file, or a definition file given by its path
        file = existingLocalFile(nameOrPath);
    else if (isIdentifier(nameOrPath)) // definitions are found without regard to case
        file = existingOwnFile(definitionFolder() + "/" + nameOrPath + ".rvd");
    std::string text;
    // An unreadable file or one over kMaxReportFileBytes counts as not found, not as invalid.
    if (file.isEmpty() || !readFileLimited(file, text, qint64(kMaxReportFileBytes))) {
        loadStatus_ = LoadStatus::NotFound;
        loadError_ = "report not found: " + nameOrPath;
        notify();
        return;
    }
    ParsedReport parsed;
    std::string error;
    if (!parseReport(text, parsed, error)) {
        loadStatus_ = LoadStatus::Invalid;
        loadError_ = nameOrPath + ": " + error;
        notify();
        return;
    }
    // Copied before setDefinition so the notification it sends already sees the file's view
    // settings.
    zoom_ = parsed.view.zoom;
    preview_ = parsed.view.preview;
    previewZoom_ = parsed.view.previewZoom;
    rulers_ = parsed.view.rulers;
    setDefinition(std::move(parsed.def), std::move(parsed.rows));
}

void ReportView::setDefinition(Definition def, RowStore rows)
{
    def_ = std::move(def);
    rows_ = std::move(rows);
    // The discarded rows leave an empty store with the definition's column count.
    if (rows_.columns() != def_.columns.size()) // rows of another definition
        rows_.reset(def_.columns.size());
    hasDefinition_ = true;
    loadStatus_ = LoadStatus::Loaded;
    // Row 1 becomes current when rows came with the definition, else 0 (no current row).
    currentRow_ = rows_.size() == 0 ? 0 : 1;
    notify();
}

// --- Data ------------------------------------------------------------------

Long ReportView::RowCount() const { return Long(rows_.size()); }

// A 0-based index or -1; callers add 1 for the 1-based API.
int ReportView::columnIndex(const String& column) const { return def_.findColumn(column); }

Long ReportView::InsertRow(Long before)
{
    if (!hasDefinition_ || before < 0)
        return -1;
    // holdsRows decides whether the layout still reaches one more row.
    if (!def_.holdsRows(rows_.size() + 1))
        return -1;
    // With 3 rows, InsertRow(0) and InsertRow(9) both give row 4; InsertRow(2) places the empty
    // row at 2 and shifts old rows 2 and 3 down. currentRow_ keeps its number even when its row
    // shifts.
    Long at = (before == 0 || before > RowCount()) ? RowCount() + 1 : before;
    rows_.insertEmpty(size_t(at - 1));
    if (currentRow_ == 0)
        currentRow_ = 1;
    notify(Change::Rows);
    return at;
}

Integer ReportView::DeleteRow(Long row)
{
    // With no rows currentRow_ is 0, so DeleteRow(0) then fails with -1.
    if (row == 0)
        row = currentRow_;
    if (row < 1 || row > RowCount())
        return -1;
    rows_.erase(size_t(row - 1));
    // Deleting the last row moves the current row up; deleting the only row makes it 0.
    if (currentRow_ > RowCount())
        currentRow_ = RowCount();
    notify(Change::Rows);
    return 1;
}

Integer ReportView::Reset()
{
    if (!hasDefinition_)
        return -1;
    // Keeps the definition and its column count; only the rows go.
    rows_.reset(def_.columns.size());
    currentRow_ = 0;
    notify(Change::Rows);
    return 1;
}

bool ReportView::acceptsValue(Integer column, const String& value) const
{
    if (column < 1 || column > Integer(def_.columns.size()))
        return false;
    // Text columns take any text within the mark-run limit, even "".
    if (!def_.columns[size_t(column - 1)].isNumber())
        return longestMarkRun(value) <= kMostMarksInARow; // a text the cell can lay out
    double d = 0;
    // Number columns take only a full, finite number, so "" is refused here, unlike in
    // ImportString, where an empty number field becomes null.
    return parseNumber(value, d);
}

Integer ReportView::SetItem(Long row, Integer column, const String& value)
{
    if (row < 1 || row > RowCount() || !acceptsValue(column, value))
        return -1;
    // Stored as the text given, not normalised: "1.50" stays "1.50".
    rows_.set(size_t(row - 1), size_t(column - 1), value);
    notify(Change::Rows);
    return 1;
}

Integer ReportView::SetItem(Long row, const String& column, const String& value)
{
    int c = columnIndex(column);
    return c < 0 ? Integer(-1) : SetItem(row, Integer(c + 1), value);
}

Integer ReportView::SetItem(Long row, const String& column, const Nullable<String>& value)
{
    // The null branch skips acceptsValue, so a cell of either column type can be set to null.
    if (!value.IsNull())
        return SetItem(row, column, value.value());
    int c = columnIndex(column);
    if (c < 0 || row < 1 || row > RowCount())
        return -1;
    rows_.set(size_t(row - 1), size_t(c), Nullable<String>());
    notify(Change::Rows);
    return 1;
}

Integer ReportView::SetItem(Long row, const String& column, Double value)
{
    // Goes through the text overload and acceptsValue; an infinite or NaN value formats as
    // "inf"/"nan" and is refused by a number column.
    return SetItem(row, column, generalNumber(value));
}

Nullable<String> ReportView::GetItem(Long row, Integer column) const
{
    // Out-of-range row or column gives null rather than an error.
    if (row < 1 || row > RowCount() || column < 1 || column > Integer(def_.columns.size()))
        return Null;
    return rows_.get(size_t(row - 1), size_t(column - 1));
}

// Null cells and out-of-range positions both read as "".
String ReportView::GetItemString(Long row, Integer column) const { return GetItem(row, column).valueOr(""); }

String ReportView::GetItemString(Long row, const String& column) const
{
    int c = columnIndex(column);
    return c < 0 ? String() : GetItemString(row, Integer(c + 1));
}

Long ReportView::Find(const String& column, const String& value, Long start, Long end) const
{
    int c = columnIndex(column);
    if (c < 0)
        return -1;
    // The range is clamped to [1, RowCount]; a start past the end just finds nothing and returns
    // 0, and only an unknown column gives -1.
    start = std::max<Long>(start, 1);
    end = std::min<Long>(end, RowCount());
    for (Long r = start; r <= end; ++r)
        if (rows_.text(size_t(r - 1), size_t(c)) == value && !rows_.isNull(size_t(r - 1), size_t(c)))
            return r;
    return 0;
}

Long ReportView::Find(const String& condition, Long start, Long end) const
{
    // column = 'literal' : the literal runs from the first quote to the last
    // one, taken as it stands (no escapes, nothing evaluated).
    size_t eq = condition.find('=');
    // No '=' at all is a malformed condition, -1.
    if (eq == String::npos)
        return -1;
    size_t a = 0, b = eq;
    while (a < b && isBlank(condition[a]))
        ++a;
    while (b > a && isBlank(condition[b - 1]))
        --b;
    // The column is the trimmed text before the first '=' and must be an identifier.
    String column = condition.substr(a, b - a);
    if (!isIdentifier(column))
        return -1;
    size_t v = eq + 1, w = condition.size();
    while (v < w && isBlank(condition[v]))
        ++v;
    while (w > v && isBlank(condition[w - 1]))
        --w;
    if (v >= w)
        return -1;
    char q = condition[v];
    String literal;
    // A leading quote needs the same quote at the end: name = 'O'Brien' looks for O'Brien, while
    // name = 'abc or a lone ' gives -1.
    if (q == '\'' || q == '"') {
        if (w - v < 2 || condition[w - 1] != q)
            return -1;
        literal = condition.substr(v + 1, w - v - 2);
    } else {
        // Unquoted, the trimmed rest is the literal: name = abc looks for abc.
        literal = condition.substr(v, w - v);
    }
    return Find(column, literal, start, end);
}

Integer ReportView::SetRow(Long row)
{
    if (row < 1 || row > RowCount())
        return -1;
    // Moves the current row only: no notification and no scrolledToRow call.
    currentRow_ = row;
    return 1;
}

Integer ReportView::ScrollToRow(Long row)
{
    if (RowCount() == 0)
        return -1;
    // Clamps instead of failing: with 5 rows, 9 becomes 5 and 0 becomes 1.
    currentRow_ = std::clamp<Long>(row, 1, RowCount());
    if (scrolledToRow)
        scrolledToRow(currentRow_);
    return 1;
}

Long ReportView::ImportFile(const String& path)
{
    if (!hasDefinition_)
        return -1;
    std::string bytes;
    if (!readFileLimited(localPath(path), bytes, qint64(kMaxReportFileBytes)))
        return -1;
    // The file's bytes are converted to UTF-8 first; extra fields are dropped.
    return ImportString(toUtf8Text(bytes));
}

Long ReportView::ImportString(std::string_view text, ExtraFields extra)
{
    if (!hasDefinition_)
        return -1;
    const size_t ncols = def_.columns.size();
    // The mark lets rollBack remove exactly the rows this call appended.
    const RowStore::Mark before = rows_.mark();
    // Room for all the rows at once, so that the store is not copied while
    // it grows: a row a line break (LF, or CR in files without LF), each
    // cell its text and a byte or so of length.
    size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
    if (lines == 0)
        lines = size_t(std::count(text.begin(), text.end(), '\r'));
    // Reserves one more row than line breaks for a last line without a break.
    rows_.reserve(lines + 1, text.size() + (lines + 1) * ncols);
    Long added = 0;
    bool refused = false;
    os::forEachFileLine(text, [&](std::string_view line) {
        // After a refusal the remaining lines are skipped; the rollback below undoes what was
        // added.
        if (refused)
            return;
        rows_.beginRow();
        size_t field = 0, fs = 0;
        while (field < ncols) {
            // Only the last column with IntoLastColumn takes the rest of the line, TABs included:
            // with two columns, "a\tb\tc" gives a, "b\tc" here and a, b when dropped.
            const bool last = field + 1 == ncols && extra == ExtraFields::IntoLastColumn;
            // A field ends at the next TAB or at the line's end.
            size_t fe = last ? line.size() : std::min(line.find('\t', fs), line.size());
            std::string_view value = line.substr(fs, fe - fs);
            if (def_.columns[field].isNumber()) {
                double d = 0;
                // An empty number field becomes null; any other non-number refuses the whole
                // import.
                if (!value.empty() && !parseNumber(String(value), d)) {
                    refused = true;
                    return;
                }
                if (value.empty())
                    rows_.appendNull();
                else
                    rows_.appendCell(value);
            } else {
                // Text fields pass the same mark-run limit as acceptsValue.
                if (longestMarkRun(value) > kMostMarksInARow) {
                    refused = true;
                    return;
                }
                rows_.appendCell(value);
            }
            ++field;
            // A line with fewer fields than columns stops here; the remaining columns get no
            // appended cell in this loop.
            if (fe == line.size())
                break;
            fs = fe + 1;
        }
        rows_.endRow();
        ++added;
    });
    // Both failures roll back everything this call appended and return without notifying.
    if (refused) {
        rows_.rollBack(before);
        return -4;
    }
    // Checked once on the final total, so the limit applies to the rows together, not line by
    // line.
    if (!def_.holdsRows(rows_.size())) {
        rows_.rollBack(before);
        return -1;
    }
    if (currentRow_ == 0 && rows_.size() > 0)
        currentRow_ = 1;
    notify(Change::Rows);
    return added;
}

String ReportView::serialize(bool withRows) const
{
    ViewSettings view{zoom_, preview_, previewZoom_, rulers_};
    // The view settings are always written; the rows only when asked for.
    return serializeReport(def_, &view, withRows ? &rows_ : nullptr);
}

// --- Describe and Modify -----------------------------------------------------

String ReportView::describeOne(const String& path) const
{
    String out;
    // "!" means no such attribute, "?" an attribute without a value.
    switch (describeValue(path, out)) {
    case Described::Missing: return "!";
    case Described::Unset: return "?";
    case Described::Found: break;
    }
    return out;
}

ReportView::Described ReportView::describeValue(const String& path, String& out) const
{
    auto found = [&out](String value) {
        out = std::move(value);
        return Described::Found;
    };
    size_t dot = path.find('.');
    // A path needs a dot; without a definition nothing can be described.
    if (dot == String::npos || !hasDefinition_)
        return Described::Missing;
    String name = path.substr(0, dot);
    String attr = lowered(path.substr(dot + 1));
    // The name is matched case-insensitively here, and the attribute is lowered above.
    if (lowered(name) == "reportview") {
        if (attr == "zoom") return found(std::to_string(zoom_));
        if (attr == "print.preview") return found(preview_ ? "1" : "0");
        if (attr == "print.preview.zoom") return found(std::to_string(previewZoom_));
        if (attr == "print.preview.rulers") return found(rulers_ ? "1" : "0");
        if (attr == "color") return found(std::to_string(def_.color));
        if (attr == "print.margin.left") return found(std::to_string(def_.marginLeft));
        if (attr == "print.margin.right") return found(std::to_string(def_.marginRight));
        if (attr == "print.margin.top") return found(std::to_string(def_.marginTop));
        if (attr == "print.margin.bottom") return found(std::to_string(def_.marginBottom));
        // "1" only for the grid presentation.
        if (attr == "processing") return found(def_.presentation == Presentation::Grid ? "1" : "0");
        if (attr == "column.count") return found(std::to_string(def_.columns.size()));
        if (attr == "name") return found(def_.name);
        if (attr == "units") return found("0");
        for (const BandAttr& b : kBandAttrs) {
            String p = b.name;
            // Builds "header.height", "detail.color" and so on from the band table.
            if (attr == p + ".height") return found(std::to_string(def_.band(b.id)->height));
            if (attr == p + ".color") return found(std::to_string(def_.band(b.id)->color));
        }
        return Described::Missing;
    }
    // Objects are searched before columns, so an object with a column's name shadows the column.
    int o = def_.findObject(name);
    if (o >= 0) {
        bool unset = false;
        if (!describeAttributeValue(def_, def_.objects[size_t(o)], attr, out, unset))
            return Described::Missing;
        return unset ? Described::Unset : Described::Found;
    }
    int c = def_.findColumn(name);
    if (c >= 0) { // a column that no object shows
        const ColumnDef& col = def_.columns[size_t(c)];
        if (attr == "name") return found(col.name);
        if (attr == "dbname") return found(col.dbName);
        if (attr == "coltype") return found(col.typeText());
        if (attr == "id") return found(std::to_string(c + 1));
        if (attr == "type") return found("column");
    }
    return Described::Missing;
}

String ReportView::Describe(const String& expression) const
{
    String out;
    size_t i = 0, n = expression.size();
    bool first = true;
    // Each blank-separated path gives one answer, joined by newlines without a trailing one: with
    // a definition, zoom 100 and no object or column named nosuch, "ReportView.zoom nosuch.x"
    // gives "100\n!".
    while (i < n) {
        while (i < n && isBlank(expression[i]))
            ++i;
        if (i >= n)
            break;
        size_t s = i;
        while (i < n && !isBlank(expression[i]))
            ++i;
        if (!first)
            out += '\n';
        first = false;
        out += describeOne(expression.substr(s, i - s));
    }
    return out;
}

String ReportView::assign(const String& path, const String& value, bool apply)
{
    // With apply false this only validates; the same checks run again when applying.
    if (!hasDefinition_)
        return "no report";
    size_t dot = path.find('.');
    String name = dot == String::npos ? path : path.substr(0, dot);
    if (!isIdentifier(name))
        return "'" + name + "' is no object name";
    if (dot == String::npos || dot + 1 == path.size())
        return "no attribute after '" + name + "'";
    String attr = lowered(path.substr(dot + 1));
    if (lowered(name) == "reportview") {
        Long n = 0;
        bool flag = false;
        // The value must parse as a Long within [min, max]; the target is written only when
        // applying.
        auto setNumber = [&](Long& target, Long min, Long max) -> String {
            if (!parseLong(value, n))
                return "'" + value + "' is no number for ReportView." + attr;
            if (n < min || n > max)
                return "value " + value + " out of range for ReportView." + attr;
            if (apply)
                target = n;
            return {};
        };
        auto setFlag = [&](bool& target) -> String {
            if (!parseBoolean(value, flag))
                return "'" + value + "' is no boolean for ReportView." + attr;
            if (apply)
                target = flag;
            return {};
        };
        auto setZoom = [&](Integer& target) -> String {
            // Zoom targets are Integer, so the value passes through a Long copy; the range is 50
            // to 500.
            Long z = target;
            String e = setNumber(z, 50, 500);
            if (e.empty() && apply)
                target = Integer(z);
            return e;
        };
        if (attr == "zoom") return setZoom(zoom_);
        if (attr == "print.preview.zoom") return setZoom(previewZoom_);
        if (attr == "print.preview") return setFlag(preview_);
        if (attr == "print.preview.rulers") return setFlag(rulers_);
        if (attr == "color") return setNumber(def_.color, std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max());
        if (attr == "print.margin.left") return setNumber(def_.marginLeft, 0, 100000);
        if (attr == "print.margin.right") return setNumber(def_.marginRight, 0, 100000);
        if (attr == "print.margin.top") return setNumber(def_.marginTop, 0, 100000);
        if (attr == "print.margin.bottom") return setNumber(def_.marginBottom, 0, 100000);
        for (const BandAttr& b : kBandAttrs) {
            String p = b.name;
            // Any number here: its range, with the rows it leaves room
            // for, is the gate's in assignAll.
            if (attr == p + ".height")
                return setNumber(def_.band(b.id)->height, std::numeric_limits<Long>::min(),
                                 std::numeric_limits<Long>::max());
            if (attr == p + ".color")
                return setNumber(def_.band(b.id)->color, std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max());
        }
        return "unknown attribute 'ReportView." + attr + "'";
    }
    int o = def_.findObject(name);
    if (o < 0)
        return "unknown object '" + name + "'";
    // Only named objects are assignable; a column that no object shows gives "unknown object".
    return setAttribute(def_, def_.objects[size_t(o)], attr, value, apply);
}

String ReportView::assignAll(const std::vector<Assignment>& list)
{
    // The band heights as they would be, so that no change of them leaves
    // rows beyond the layout's reach.
    Band bands[] = {def_.header, def_.detail, def_.summary, def_.footer};
    for (const Assignment& a : list) {
        // Dry pass: the first rejected assignment aborts with nothing changed.
        if (String e = assign(a.path, a.value, false); !e.empty())
            return e;
        for (const BandAttr& b : kBandAttrs)
            if (lowered(a.path) == "reportview." + String(b.name) + ".height")
                parseLong(a.value, bands[size_t(b.id)].height);
    }
    // The projected heights are judged together against the current row count.
    if (String e = bandHeightsProblem(bands[0], bands[1], bands[2], bands[3], rows_.size()); !e.empty())
        return e;
    for (const Assignment& a : list)
        assign(a.path, a.value, true);
    return {};
}

String ReportView::Modify(const String& expression)
{
    std::vector<Assignment> list;
    size_t i = 0, n = expression.size();
    while (true) {
        while (i < n && isBlank(expression[i]))
            ++i;
        if (i >= n)
            break;
        size_t s = i;
        // A path ends at a blank or at '=', so both "a.b=1" and "a.b = 1" work.
        while (i < n && !isBlank(expression[i]) && expression[i] != '=')
            ++i;
        Assignment a;
        a.path = expression.substr(s, i - s);
        while (i < n && isBlank(expression[i]))
            ++i;
        if (i >= n || expression[i] != '=')
            return "Modify: '=' expected after '" + a.path + "'";
        ++i;
        while (i < n && isBlank(expression[i]))
            ++i;
        // Inside quotes ~n, ~r and ~t become LF, CR and TAB, and ~ before any other character
        // yields that character: 'a~'b' gives a'b.
        if (i < n && (expression[i] == '\'' || expression[i] == '"')) {
            char q = expression[i++];
            bool closed = false;
            while (i < n) {
                char c = expression[i++];
                if (c == '~' && i < n) {
                    char e = expression[i++];
                    a.value += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else if (c == q) {
                    closed = true;
                    break;
                } else {
                    a.value += c;
                }
            }
            if (!closed)
                return "Modify: unterminated quoted value for '" + a.path + "'";
            // A closing quote must be followed by a blank or the end, so "a.b='x'c.d=1" is an
            // error.
            if (i < n && !isBlank(expression[i]))
                return "Modify: blank expected after the value of '" + a.path + "'";
        } else {
            size_t vs = i;
            // A bare value runs to the next blank and may hold '=' or quotes: "a.b=c=d" assigns
            // "c=d".
            while (i < n && !isBlank(expression[i]))
                ++i;
            a.value = expression.substr(vs, i - vs);
            if (a.value.empty())
                return "Modify: value expected for '" + a.path + "'";
        }
        list.push_back(std::move(a));
    }
    // An expression of only blanks is an error, not a no-op.
    if (list.empty())
        return "Modify: nothing to change";
    // All or nothing: every assignment is checked before any is made.
    if (String e = assignAll(list); !e.empty())
        return "Modify: " + e;
    // Layout, the default change, because attributes can affect placement.
    notify();
    return {};
}

ReportView::ObjectRef ReportView::Object(const String& name)
{
    if (!hasDefinition_)
        throw RuntimeError("Report has no definition");
    // Only the name is checked here; an unknown attribute fails later, when read or assigned.
    if (lowered(name) != "reportview" && def_.findObject(name) < 0 && def_.findColumn(name) < 0)
        throw RuntimeError("Report has no object '" + name + "'");
    return ObjectRef(this, name);
}

String ReportView::Attribute::get() const
{
    String v;
    // An unset attribute reads as "", a missing one throws.
    switch (view_->describeValue(path_, v)) {
    case Described::Missing: throw RuntimeError("Unknown report attribute " + path_);
    case Described::Unset: return {};
    case Described::Found: break;
    }
    return v;
}

Long ReportView::Attribute::asLong() const
{
    Long v = 0;
    // The attribute's text must parse as a Long, otherwise it is a runtime error.
    if (!parseLong(get(), v))
        throw RuntimeError("Report attribute " + path_ + " is no number");
    return v;
}

Boolean ReportView::Attribute::asBoolean() const
{
    bool v = false;
    // The attribute's text must parse as a boolean, otherwise it is a runtime error.
    if (!parseBoolean(get(), v))
        throw RuntimeError("Report attribute " + path_ + " is no boolean");
    return v;
}

ReportView::Attribute& ReportView::Attribute::operator=(const String& value)
{
    // Through the same checks as Modify: a band height passes one gate
    // whichever way it is set.
    String e = view_->assignAll({{path_, value}});
    if (!e.empty())
        throw RuntimeError("Report attribute: " + e);
    // Notified only after a successful assignment; a failure throws before this.
    view_->notify();
    return *this;
}

// --- Computed values -----------------------------------------------------------

String ReportView::computeValue(const ReportObject& object) const
{
    // Keyed by expression text, so objects with the same expression share one entry; notify
    // empties the map.
    const auto known = computed_.find(object.expression);
    if (known != computed_.end())
        return known->second;
    // An unrecognised expression caches "" as well.
    return computed_[object.expression] = computeAggregate(object);
}

String ReportView::computeAggregate(const ReportObject& object) const
{
    // Only the aggregate forms "count(col for all)" and "sum(col for all)".
    String e;
    // Lowered with blanks removed: "Sum( Amount for all )" becomes "sum(amountforall)".
    for (char c : lowered(object.expression))
        if (!isBlank(c))
            e += c;
    bool isCount = e.starts_with("count(");
    bool isSum = e.starts_with("sum(");
    if ((!isCount && !isSum) || !e.ends_with("forall)"))
        return {};
    size_t open = e.find('(');
    // The column lies between '(' and the 7-character tail "forall)": for "sum(amountforall)",
    // open=3 and the length is 17-3-1-7 = 6, giving "amount".
    String column = e.substr(open + 1, e.size() - open - 1 - 7);
    int c = def_.findColumn(column);
    if (c < 0)
        return {};
    double total = 0;
    String number;
    for (size_t r = 0; r < rows_.size(); ++r) {
        // Null cells are skipped, so count counts non-null cells.
        if (rows_.isNull(r, size_t(c)))
            continue;
        if (isCount) {
            total += 1;
        } else {
            double d = 0;
            number = rows_.text(r, size_t(c));
            // A cell that does not parse is left out of the sum silently.
            if (parseNumber(number, d))
                total += d;
        }
    }
    return generalNumber(total);
}

std::string_view ReportView::displayText(const ReportObject& object, Long row, String& computed) const
{
    switch (object.kind) {
    case ObjectKind::Column: {
        // columnId is 1-based; an out-of-range row or column shows nothing.
        const Integer column = Integer(object.columnId);
        if (row < 1 || row > RowCount() || column < 1 || column > Integer(def_.columns.size()))
            return {};
        return rows_.text(size_t(row - 1), size_t(column - 1));
    }
    case ObjectKind::Text: return object.text;
    // The computed text is kept in the caller's string so the returned view stays valid after this
    // call.
    case ObjectKind::Compute: computed = computeValue(object); return computed;
    default: return {};
    }
}

} // namespace rt
