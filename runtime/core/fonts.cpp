/*
 * Turns the program's font descriptions into Qt fonts for this host. The face name, minus a
 * leading '@' that marks a vertical face, is looked up without regard to case in a table of
 * Windows faces and mapped to a host family. Unknown names pass through, and an empty name becomes
 * Liberation Sans. makeFont joins that family with a pixel size derived from the stored height and
 * with the weight, style and hinting settings.
 */
#include "core/fonts.h"

#include <QFontMetrics>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rt {

namespace {

std::string lowered(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

struct Alias {
    const char* face; // lower case
    const char* family;
};

const Alias kAliases[] = {
    {"arial", "Liberation Sans"},
    {"arial black", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},
    {"system", "Liberation Mono"},
    {"terminal", "Liberation Mono"},
    {"webdings", "DejaVu Sans"},
    {"wingdings", "DejaVu Sans"},
    {"marlett", "DejaVu Sans"},
    {"symbol", "DejaVu Sans"},
    {"宋体", "Noto Serif CJK SC"},
    {"新宋体", "Noto Serif CJK SC"},
    {"simsun", "Noto Serif CJK SC"},
    {"nsimsun", "Noto Serif CJK SC"},
    {"黑体", "Noto Sans CJK SC"},
    {"simhei", "Noto Sans CJK SC"},
    {"楷体_gb2312", "Noto Serif CJK SC"},
    {"仿宋_gb2312", "Noto Serif CJK SC"},
    {"隶书", "Noto Serif CJK SC"},
};

} // namespace

bool isVerticalFace(const std::string& face)
{
    return !face.empty() && face[0] == '@';
}

QString hostFamily(const std::string& face)
{
    // The '@' is dropped before lookup, so "@SimSun" maps like "SimSun".
    std::string name = isVerticalFace(face) ? face.substr(1) : face;
    std::string key = lowered(name);
    for (const auto& a : kAliases)
        if (key == a.face)
            return QString::fromUtf8(a.family);
    if (name.empty())
        return QStringLiteral("Liberation Sans");
    return QString::fromStdString(name);
}

int fontPixelSize(Long height, const QString& family)
{
    // Example: -12 gives 12*96/72 = 16 px; -1 gives 1.33, which rounds to 1, and the max keeps at
    // least 1.
    if (height < 0) // points at 96 dpi, rounded as MulDiv does
        return std::max(1, int(std::lround(-double(height) * 96.0 / 72.0)));
    // A zero height gives a 16 px default.
    if (height == 0)
        return 16;
    // A positive height is the cell (ascent + descent): scale the em to fit it.
    QFont probe(family);
    // The font is measured at 100 px so the cell-to-em ratio scales any height. Example: if ascent
    // plus descent at 100 px is 115, a height of 23 gives 23*100/115 = 20 px.
    probe.setPixelSize(100);
    QFontMetrics fm(probe);
    int cell = std::max(1, fm.ascent() + fm.descent());
    return std::max(1, int(std::lround(double(height) * 100.0 / cell)));
}

QFont makeFont(const FontSpec& spec, bool antialias)
{
    QString family = hostFamily(spec.face);
    QFont font(family);
    font.setPixelSize(fontPixelSize(spec.height, family));
    Long weight = spec.weight;
    // Arial Black maps to plain Liberation Sans, so its heaviness is kept by raising the weight to
    // at least 900.
    if (lowered(isVerticalFace(spec.face) ? spec.face.substr(1) : spec.face) == "arial black" && weight < 900)
        weight = 900;
    // Weights outside 100 to 900 are clamped, so a weight of 0 becomes 100.
    font.setWeight(QFont::Weight(std::clamp<int>(weight, 100, 900)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeout);
    // When antialiasing is off, the NoAntialias strategy is set.
    font.setStyleHint(QFont::AnyStyle, antialias ? QFont::PreferDefault : QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace rt
