#pragma once
// One text item of the cover in the designer's report control, named by its
// column: its attributes and the cover's two backgrounds read into the item
// record, and the values of the properties dialog written back into the item,
// the two colour rectangles and the two pictures. The designer reads an item
// when it is clicked, the properties dialog when it opens; the dialog writes.
#include "app/ob_dw_properties.h"
#include "core/types.h"

namespace rt {
class ReportControl;
}

namespace cover_item {

// Where the record's two frame colours (`lltxtcolor`, `llframecolor`) come from.
enum class frames {
    item,       // the item's own "textcolor" and "framecolor"
    rectangles, // the borders of the colour rectangles t_left and t_right,
                // where the dialog writes its frame colours
};

// How the picture files of the two covers are read.
enum class pictures {
    property,  // the picture objects' "filename"; a layout without them is a
               // runtime error that ends the read there
    described, // Describe of their file name; none when the picture has no
               // file or the layout has no such picture
};

// Reads the item `name` of the cover in `dw` and the cover's backgrounds into
// `item`, each field as soon as it is read: border and alignment, the two
// pictures, the two background colours, the frame colours, then the font, the
// position and size and the two flags. A read that ends with a runtime error
// leaves the fields after it as they were. The picture-mode flags are not the
// cover's and are left alone.
void read(rt::ReportControl& dw, const rt::String& name, ob_dw_properties& item, frames frame_colours,
          pictures picture_files);

// What the properties dialog writes back, as its controls hold it. The font,
// colour and position values stay texts: they reach the cover unconverted and
// quoted, so that the report engine takes or refuses what the user sees as a
// whole and a text never becomes a further assignment.
struct values {
    rt::Long border = 0;    // list codes, counted from 0 (-1: the list shows none)
    rt::Long alignment = 0;
    rt::String front_picture; // files of pic_face and pic_back
    rt::String back_picture;
    rt::Long front_background = 0; // background colours of t_left and t_right
    rt::Long back_background = 0;
    rt::Long front_frame = 0; // border colours of t_left and t_right
    rt::Long back_frame = 0;
    rt::String font_face;
    rt::String font_height;
    rt::String font_underline;
    rt::String font_italic;
    rt::String text_color;
    rt::String text; // the item's value in the cover's one row
    rt::String x;
    rt::String y;
    rt::String width;
    rt::String height;
    rt::Boolean resizable = false;
    rt::Boolean movable = false;
};

// Writes every value into the cover, each a call of its own whose answer is
// not read: a value that the engine refuses leaves its attribute as it is
// and the writes after it are still made.
void write(rt::ReportControl& dw, const rt::String& name, const values& v);

} // namespace cover_item
