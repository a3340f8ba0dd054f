#pragma once
// The report engine's model: a report definition (bands, the background
// layer, objects with their attributes, columns) with no knowledge of widgets.
#include <string>
#include <vector>

#include "core/types.h"

namespace rt::report {

enum class Presentation { FreeForm, Grid };

enum class ObjectKind { Column, Text, Picture, Rectangle, RoundRectangle, Line, Ellipse, Compute };

// Where an object lives. The background layer is drawn behind every band and
// placed in the layout's own coordinates; the others are placed relative to
// the top of their band.
enum class BandId { Header, Detail, Summary, Footer, Background };

const char* kindName(ObjectKind kind);
const char* bandName(BandId band);
bool kindFromName(const std::string& lowerName, ObjectKind& out);
bool bandFromName(const std::string& lowerName, BandId& out);

struct ReportObject {
    std::string name;
    ObjectKind kind = ObjectKind::Text;
    BandId band = BandId::Detail;

    // Position and size in layout units (a line runs from x, y to x + width, y + height).
    Long x = 0, y = 0, width = 0, height = 0;
    bool visible = true;
    Long border = 0;      // 0 none, 1 shadow, 2 box, 3 resize, 4 underline, 5 lowered, 6 raised, 7 flat blue-grey
    Long alignment = 0;   // 0 left, 1 right, 2 centre, 3 justify
    Long color = 0;       // text colour
    Long backgroundMode = 1;            // 1 transparent, 2 opaque (0 is taken as opaque too)
    Long backgroundColor = 553648127;   // transparent
    Long borderColor = 0;

    std::string fontFace = "Arial";
    Long fontHeight = -9;      // negative: points
    Long fontWeight = 400;
    bool fontItalic = false;
    bool fontUnderline = false;
    bool fontStrikethrough = false;
    Long fontEscapement = 0;   // tenths of a degree, counter-clockwise
    Long fontCharset = 0;
    Long fontFamily = 0;
    Long fontPitch = 2;        // 2 variable pitch
    Long escapement = 0;

    std::string filename;      // picture file (a program path)
    std::string text;          // text objects
    std::string expression;    // compute objects
    std::string format = "[general]";
    std::string pointer;       // stock pointer over the object ("HyperLink!"); empty: the control's

    Long penStyle = 0;         // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    Long penWidth = 1;         // layout units
    Long penColor = 0;
    Long brushStyle = 0;       // 0 solid, 1 hollow
    Long brushColor = 16777215;
    Long ellipseWidth = 0;     // round rectangle corners
    Long ellipseHeight = 0;

    bool moveable = false;
    bool resizeable = false;
    Long tabOrder = 0;         // 0: not in the tab order
    Long columnId = 0;         // column objects and computes over a column: 1-based column number
};

struct ColumnDef {
    std::string name;
    std::string type = "char";  // char, number, long, real, decimal
    Long length = 0;            // char(n), decimal(n)
    std::string dbName;
    bool isNumber() const { return type != "char"; }
    std::string typeText() const; // "char(100)", "number", …
};

struct Band {
    Long height = 0;
    Long color = 536870912;     // transparent
};

// The farthest a layout reaches, in units (about 250,000 pages): sums of
// positions, band heights and row counts are held at it.
constexpr Long kMaxLayoutUnits = 1000000000;

// Whether `rows` detail rows with the bands around them lie within
// kMaxLayoutUnits. A report holds no more rows than that, so that every row
// has its own place on the layout and can be scrolled to.
bool bandsHoldRows(const Band& header, const Band& detail, const Band& summary, const Band& footer,
                   std::size_t rows);

// The tallest a band may be, in units.
constexpr Long kMaxBandHeight = 1000000;

// The one gate band heights pass, whichever way they are set (Modify, the
// object property chain, a report file): each lies between 0 and
// kMaxBandHeight, and together they leave `rows` detail rows within the
// layout's reach. Why the heights cannot be taken ("the 999 rows would
// reach past the layout's limit"), or "" when they can.
std::string bandHeightsProblem(const Band& header, const Band& detail, const Band& summary, const Band& footer,
                               std::size_t rows);

struct Definition {
    std::string name;
    Presentation presentation = Presentation::FreeForm;
    Long color = 33554431;
    Long marginLeft = 110, marginRight = 110, marginTop = 96, marginBottom = 96;
    Band header, detail, summary, footer;
    std::vector<ColumnDef> columns;
    std::vector<ReportObject> objects; // drawing order

    Band* band(BandId id);
    const Band* band(BandId id) const;
    bool holdsRows(std::size_t rows) const { return bandsHoldRows(header, detail, summary, footer, rows); }
    std::string bandHeightsProblem(std::size_t rows) const
    {
        return report::bandHeightsProblem(header, detail, summary, footer, rows);
    }
    // Index of the object or column, -1 when there is none; names compare
    // without regard to case.
    int findObject(const std::string& name) const;
    int findColumn(const std::string& name) const;
};

// Object names and attribute words are identifiers.
bool isIdentifier(const std::string& text);
std::string lowered(std::string text);

} // namespace rt::report
