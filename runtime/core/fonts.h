#pragma once
// Font faces as the program names them, mapped to the families installed here
// (metric-compatible where one exists), with sizes in points or pixels.
#include <QFont>
#include <QString>

#include <string>

#include "core/types.h"

namespace rt {

struct FontSpec {
    std::string face;     // as the program names it; "@Face" means vertical text
    Long height = -9;     // negative: points; positive: character cell height in pixels
    Long weight = 400;    // 100..900, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// The installed family that stands in for a face ("Arial" -> a metric-compatible sans).
QString hostFamily(const std::string& face);
// A face starting with "@" is drawn as vertical text.
bool isVerticalFace(const std::string& face);
// Pixel height of the em square for a height in the program's convention, at 96 dpi.
int fontPixelSize(Long height, const QString& family);
// The Qt font for a spec. `antialias` false for pixel-exact drawing.
QFont makeFont(const FontSpec& spec, bool antialias = true);

} // namespace rt
