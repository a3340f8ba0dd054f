/*
 * Maps object kinds and bands to their file words and back, finds objects and columns by name
 * without regard to case, checks identifiers, and gates band heights against kMaxBandHeight and
 * the layout's reach. The name tables follow the enum orders, so an enum value indexes its word
 * directly.
 */
#include "report/model.h"

#include <cstdint>

#include <algorithm>
#include <cctype>

namespace rt::report {

namespace {
// Order must match ObjectKind, and kindFromName's count of 8 must match this table's length.
const char* const kKindNames[] = {"column", "text", "picture", "rectangle", "roundrectangle", "line", "ellipse", "compute"};
// The first four follow the order bandHeightsProblem checks: header, detail, summary, footer.
const char* const kBandNames[] = {"header", "detail", "summary", "footer", "background"};
} // namespace

// No range check: only values of the enums may be passed.
const char* kindName(ObjectKind kind) { return kKindNames[int(kind)]; }
const char* bandName(BandId band) { return kBandNames[int(band)]; }

bool kindFromName(const std::string& lowerName, ObjectKind& out)
{
    // The name must already be lower-case; "Column" finds nothing.
    for (int i = 0; i < 8; ++i)
        if (lowerName == kKindNames[i]) {
            out = ObjectKind(i);
            return true;
        }
    return false;
}

bool bandFromName(const std::string& lowerName, BandId& out)
{
    for (int i = 0; i < 5; ++i)
        if (lowerName == kBandNames[i]) {
            out = BandId(i);
            return true;
        }
    return false;
}

std::string ColumnDef::typeText() const
{
    // A char of length 100 gives "char(100)"; number, long and real carry no length.
    if (type == "char" || type == "decimal")
        return type + "(" + std::to_string(length) + ")";
    return type;
}

Band* Definition::band(BandId id)
{
    switch (id) {
    case BandId::Header: return &header;
    case BandId::Detail: return &detail;
    case BandId::Summary: return &summary;
    case BandId::Footer: return &footer;
    // The background layer has no Band of its own, so callers must expect null here.
    case BandId::Background: return nullptr;
    }
    return nullptr;
}

const Band* Definition::band(BandId id) const { return const_cast<Definition*>(this)->band(id); }

bool bandsHoldRows(const Band& header, const Band& detail, const Band& summary, const Band& footer, std::size_t rows)
{
    // Band heights lie between 0 and a million units, so the sum of the
    // other bands cannot overflow; the rows are divided, not multiplied.
    const std::int64_t around = std::int64_t(header.height) + summary.height + footer.height;
    // When the other bands alone pass the limit, only zero rows fit.
    if (around > kMaxLayoutUnits)
        return rows == 0;
    // A detail band of height 0 takes no room, so any count of rows fits.
    if (detail.height <= 0)
        return true;
    // With 1000 units around and a detail height of 1816: (1,000,000,000 − 1000) / 1816 = 550,660
    // rows at most.
    return rows <= std::uint64_t((kMaxLayoutUnits - around) / detail.height);
}

std::string bandHeightsProblem(const Band& header, const Band& detail, const Band& summary, const Band& footer,
                               std::size_t rows)
{
    const Band* bands[] = {&header, &detail, &summary, &footer};
    // Heights are range-checked before bandsHoldRows, whose sum relies on each lying within 0 to
    // kMaxBandHeight.
    for (int b = 0; b < 4; ++b)
        if (bands[b]->height < 0 || bands[b]->height > kMaxBandHeight)
            return "the " + std::string(kBandNames[b]) + " height " + std::to_string(bands[b]->height)
                   + " is out of range (0 to " + std::to_string(kMaxBandHeight) + ")";
    if (!bandsHoldRows(header, detail, summary, footer, rows))
        return "the " + std::to_string(rows) + " rows would reach past the layout's limit";
    return {};
}

std::string lowered(std::string text)
{
    // Each byte goes through unsigned char, since std::tolower takes only values an unsigned char
    // can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

namespace {
bool sameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

int Definition::findObject(const std::string& name) const
{
    // A linear scan; the first case-insensitive match wins if names repeat.
    for (size_t i = 0; i < objects.size(); ++i)
        if (sameNoCase(objects[i].name, name))
            return int(i);
    return -1;
}

int Definition::findColumn(const std::string& name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (sameNoCase(columns[i].name, name))
            return int(i);
    return -1;
}

bool isIdentifier(const std::string& text)
{
    // At most 128 characters; the first must be a letter or underscore, the rest letters, digits
    // or underscores.
    if (text.empty() || text.size() > 128)
        return false;
    auto first = static_cast<unsigned char>(text[0]);
    if (!(std::isalpha(first) || first == '_'))
        return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

} // namespace rt::report
