/*
 * Reads and writes the named attributes of report objects through one table mapping each name to a
 * pointer-to-member of ReportObject, a mask of the object kinds it applies to, a numeric range and
 * text flags. findAttr looks a name up in a hash index built from the table and checks the
 * object's kind; describeAttributeValue, setAttribute and forEachStoredAttribute rely on it or on
 * the table, so one row makes an attribute readable, settable and stored. name, type, band, dbname
 * and coltype are answered outside the table and cannot be set.
 */
#include "report/attributes.h"
#include "report/format.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace rt::report {

namespace {

using LongField = Long ReportObject::*;
using BoolField = bool ReportObject::*;
using TextField = std::string ReportObject::*;

// Each kind's bit is 1 shifted by its ObjectKind number; an attribute applies to an object when
// its kinds mask holds the object's bit.
enum Kinds : unsigned {
    kColumn = 1u << int(ObjectKind::Column),
    kText = 1u << int(ObjectKind::Text),
    kPicture = 1u << int(ObjectKind::Picture),
    kRect = 1u << int(ObjectKind::Rectangle),
    kRound = 1u << int(ObjectKind::RoundRectangle),
    kLine = 1u << int(ObjectKind::Line),
    kEllipse = 1u << int(ObjectKind::Ellipse),
    kCompute = 1u << int(ObjectKind::Compute),
    kAll = 0xFF,
    kTextual = kColumn | kText | kCompute,
    kShapes = kRect | kRound | kLine | kEllipse,
    kFramed = kTextual | kPicture,
};

// The field's variant alternative picks the parsing: a number checked against min and max, a
// boolean, or unchecked text.
struct Attr {
    const char* name;
    unsigned kinds;
    std::variant<LongField, BoolField, TextField> field;
    // Rows that give no bounds accept the whole Long range.
    Long min = std::numeric_limits<Long>::min();
    Long max = std::numeric_limits<Long>::max();
    bool quoted = false;      // stored as a quoted text in definition files
    bool emptyIsUnset = false; // Describe answers "?" for an empty text
};

// Positions and sizes reach at most this far from the origin (about 200 m):
// far beyond any page, and small enough that no sum of them overflows.
constexpr Long kMaxGeometry = kMaxReportGeometry;

// Fixed order: the order of definition files.
const Attr kAttrs[] = {
    {"x", kAll, &ReportObject::x, -kMaxGeometry, kMaxGeometry},
    {"y", kAll, &ReportObject::y, -kMaxGeometry, kMaxGeometry},
    {"width", kAll, &ReportObject::width, -kMaxGeometry, kMaxGeometry},
    {"height", kAll, &ReportObject::height, -kMaxGeometry, kMaxGeometry},
    {"id", kColumn | kCompute, &ReportObject::columnId, 0, 32767},
    {"visible", kAll, &ReportObject::visible},
    {"border", kFramed, &ReportObject::border, 0, 7},
    {"alignment", kTextual, &ReportObject::alignment, 0, 3},
    {"color", kTextual, &ReportObject::color},
    {"background.mode", kTextual | kShapes, &ReportObject::backgroundMode, 0, 2},
    {"background.color", kTextual | kShapes, &ReportObject::backgroundColor},
    {"border.color", kFramed, &ReportObject::borderColor},
    {"font.face", kTextual, &ReportObject::fontFace, 0, 0, true},
    {"font.height", kTextual, &ReportObject::fontHeight, -1000, 1000},
    {"font.weight", kTextual, &ReportObject::fontWeight, 0, 1000},
    {"font.italic", kTextual, &ReportObject::fontItalic},
    {"font.underline", kTextual, &ReportObject::fontUnderline},
    {"font.strikethrough", kTextual, &ReportObject::fontStrikethrough},
    {"font.escapement", kTextual, &ReportObject::fontEscapement, -3600, 3600},
    {"font.charset", kTextual, &ReportObject::fontCharset, 0, 255},
    {"font.family", kTextual, &ReportObject::fontFamily, 0, 5},
    {"font.pitch", kTextual, &ReportObject::fontPitch, 0, 2},
    {"escapement", kTextual, &ReportObject::escapement, -3600, 3600},
    {"filename", kPicture, &ReportObject::filename, 0, 0, true, true},
    {"text", kText, &ReportObject::text, 0, 0, true},
    {"expression", kCompute, &ReportObject::expression, 0, 0, true, true},
    {"format", kColumn | kCompute, &ReportObject::format, 0, 0, true},
    {"pointer", kAll, &ReportObject::pointer, 0, 0, true},
    {"pen.style", kShapes, &ReportObject::penStyle, 0, 5},
    {"pen.width", kShapes, &ReportObject::penWidth, 0, 10000},
    {"pen.color", kShapes, &ReportObject::penColor},
    {"brush.style", kShapes, &ReportObject::brushStyle, 0, 1},
    {"brush.color", kShapes, &ReportObject::brushColor},
    {"ellipsewidth", kRound, &ReportObject::ellipseWidth, 0, 100000},
    {"ellipseheight", kRound, &ReportObject::ellipseHeight, 0, 100000},
    {"moveable", kAll, &ReportObject::moveable},
    {"resizeable", kAll, &ReportObject::resizeable},
    {"taborder", kColumn, &ReportObject::tabOrder, 0, 32767},
};

const std::unordered_map<std::string, const Attr*>& attrIndex()
{
    // Built on first use; names in the table are unique, so emplace drops none.
    static const std::unordered_map<std::string, const Attr*> index = [] {
        std::unordered_map<std::string, const Attr*> m;
        for (const Attr& a : kAttrs)
            m.emplace(a.name, &a);
        return m;
    }();
    return index;
}

const Attr* findAttr(const ReportObject& object, const std::string& attr)
{
    const auto& index = attrIndex();
    auto it = index.find(attr);
    // An unknown name and a name that does not apply to this kind both give nullptr. Lookup is
    // case-sensitive.
    if (it == index.end() || !(it->second->kinds & (1u << int(object.kind))))
        return nullptr;
    return it->second;
}

// b must be lowercase; only a is lowered, so "YES" matches "yes".
bool equalsNoCase(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

// Joins the pieces of a message (also keeps GCC's string concatenation
// warnings of optimised builds away).
std::string join(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view p : parts)
        out.append(p);
    return out;
}

} // namespace

bool parseBoolean(const std::string& text, bool& out)
{
    // "1", "yes" and "true" in any case are true; anything else that is not a false word is
    // refused and out is left as it was.
    if (text == "1" || equalsNoCase(text, "yes") || equalsNoCase(text, "true")) {
        out = true;
        return true;
    }
    if (text == "0" || equalsNoCase(text, "no") || equalsNoCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

bool parseLong(const std::string& text, Long& out)
{
    // A sign followed only by digits, with no blanks; "+" alone is refused. At most 12 characters
    // keeps the long long accumulator far from overflow before the range check against Long.
    if (text.empty() || text.size() > 12)
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<Long>::min() || v > std::numeric_limits<Long>::max())
        return false;
    out = Long(v);
    return true;
}

bool describeAttribute(const Definition& def, const ReportObject& object, const std::string& attr, std::string& out)
{
    bool unset = false;
    // Only text fields marked emptyIsUnset report unset, so an empty picture filename is described
    // as "?".
    if (!describeAttributeValue(def, object, attr, out, unset))
        return false;
    if (unset)
        out.assign(1, '?');
    return true;
}

bool describeAttributeValue(const Definition& def, const ReportObject& object, const std::string& attr,
                            std::string& out, bool& unset)
{
    unset = false;
    if (attr == "name") {
        out = object.name;
        return true;
    }
    if (attr == "type") {
        out = kindName(object.kind);
        return true;
    }
    if (attr == "band") {
        out = bandName(object.band);
        return true;
    }
    if ((attr == "dbname" || attr == "coltype") && object.kind == ObjectKind::Column) {
        // columnId is a 1-based index into def.columns; 0 or a number past the last column gives
        // false.
        if (object.columnId < 1 || object.columnId > Long(def.columns.size()))
            return false;
        const ColumnDef& c = def.columns[size_t(object.columnId - 1)];
        out = attr == "dbname" ? c.dbName : c.typeText();
        return true;
    }
    // dbname and coltype of non-Column objects reach here, find no row, and give false.
    const Attr* a = findAttr(object, attr);
    if (!a)
        return false;
    // Numbers come out in decimal, booleans as "1" or "0", text as stored.
    if (auto f = std::get_if<LongField>(&a->field))
        out = std::to_string(object.**f);
    else if (auto b = std::get_if<BoolField>(&a->field))
        out.assign(1, object.**b ? '1' : '0');
    else {
        out = object.*std::get<TextField>(a->field);
        unset = out.empty() && a->emptyIsUnset;
    }
    return true;
}

std::string setAttribute(const Definition& def, ReportObject& object, const std::string& attr,
                         const std::string& value, bool apply)
{
    const Attr* a = findAttr(object, attr);
    // The five names handled outside the table get their own message, distinct from unknown names
    // and from names meant for other kinds.
    if (!a) {
        if (attr == "name" || attr == "type" || attr == "band" || attr == "dbname" || attr == "coltype")
            return join({"attribute '", attr, "' of '", object.name, "' cannot be changed"});
        return join({"unknown attribute '", attr, "' of '", object.name, "'"});
    }
    // Every check runs before anything is written, so with apply false the call only validates and
    // still returns the same message.
    if (auto f = std::get_if<LongField>(&a->field)) {
        Long v = 0;
        if (!parseLong(value, v))
            return join({"'", value, "' is no number for ", object.name, ".", attr});
        if (v < a->min || v > a->max)
            return join({"value ", value, " out of range for ", object.name, ".", attr});
        // Beyond its 0..32767 range, a column id must not exceed the number of columns; 0 passes.
        if (*f == &ReportObject::columnId && v > Long(def.columns.size()))
            return join({"no column ", value, " for ", object.name});
        if (apply)
            object.**f = v;
    } else if (auto b = std::get_if<BoolField>(&a->field)) {
        bool v = false;
        if (!parseBoolean(value, v))
            return join({"'", value, "' is no boolean for ", object.name, ".", attr});
        if (apply)
            object.**b = v;
    } else if (apply) {
        // Text values are taken as given, with no check.
        object.*std::get<TextField>(a->field) = value;
    }
    // An empty message means the value was accepted.
    return {};
}

ReportObject defaultObject(ObjectKind kind)
{
    // All other members keep ReportObject's own initial values.
    ReportObject o;
    o.kind = kind;
    return o;
}

void forEachStoredAttribute(const ReportObject& object,
                            const std::function<void(const char*, const std::string&, bool)>& visit)
{
    // Values are compared with a fresh object of the same kind so that only changed ones are
    // visited.
    const ReportObject fresh = defaultObject(object.kind);
    for (const Attr& a : kAttrs) {
        if (!(a.kinds & (1u << int(object.kind))))
            continue;
        if (auto f = std::get_if<LongField>(&a.field)) {
            // x, y, width and height are visited even when they equal the default.
            if (object.**f != fresh.**f || a.name[0] == 'x' || a.name[0] == 'y' || !std::strcmp(a.name, "width")
                || !std::strcmp(a.name, "height"))
                visit(a.name, std::to_string(object.**f), false);
        } else if (auto b = std::get_if<BoolField>(&a.field)) {
            if (object.**b != fresh.**b)
                visit(a.name, object.**b ? "1" : "0", false);
        } else {
            const std::string& t = object.*std::get<TextField>(a.field);
            if (t != fresh.*std::get<TextField>(a.field))
                visit(a.name, t, true);
        }
    }
}

} // namespace rt::report
