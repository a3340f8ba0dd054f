/*
 * Moves one cover item's settings between the designer's report control and either the item record
 * or the dialog's values. read asks Describe for each attribute and converts the answers. write
 * sends each value as a Modify of its own, except the item's text, set with SetItem in row 1, and
 * the two picture files, set through the picture objects' filename property.
 */
#include "properties/cover_item.h"

#include "app/f_truefalse.h"
#include "core/numbers.h"
#include "report/report.h"
#include "ui/reportcontrol.h"

namespace cover_item {

namespace {

// A picture's file as Describe gives it; "?" (no file) and "!" (no such
// picture) are no file.
rt::String describedFile(rt::ReportControl& dw, const char* picture)
{
    const rt::String file = dw.Describe(rt::String(picture) + ".Filename");
    return file == "?" || file == "!" ? rt::String() : file;
}

} // namespace

void read(rt::ReportControl& dw, const rt::String& name, ob_dw_properties& item, frames frame_colours,
          pictures picture_files)
{
    // The item name is prefixed to each attribute: for an item "c_1", describe(".x") asks Describe
    // for "c_1.x".
    auto describe = [&](const char* attribute) { return dw.Describe(name + attribute); };
    item.liborder = rt::to::Integer(describe(".Border"));
    item.lialignment = rt::to::Integer(describe(".alignment"));
    // Both branches read the same two pictures, pic_face and pic_back, whichever item is named.
    if (picture_files == pictures::property) {
        item.lspicfront = dw.Object("pic_face")["filename"].get();
        item.lspicback = dw.Object("pic_back")["filename"].get();
    } else {
        item.lspicfront = describedFile(dw, "pic_face");
        item.lspicback = describedFile(dw, "pic_back");
    }
    // The backgrounds come from the fixed rectangles t_left and t_right, not from the named item,
    // so every item's read fills them alike.
    item.lllbackcolor = rt::to::Long(dw.Describe("t_left.background.color"));
    item.llrbackcolor = rt::to::Long(dw.Describe("t_right.background.color"));
    // With frames::rectangles the record takes the borders that write sets from front_frame and
    // back_frame, so it reads back the dialog's own frame colours.
    if (frame_colours == frames::item) {
        item.lltxtcolor = rt::to::Long(describe(".textcolor"));
        item.llframecolor = rt::to::Long(describe(".framecolor"));
    } else {
        item.lltxtcolor = rt::to::Long(dw.Describe("t_left.border.color"));
        item.llframecolor = rt::to::Long(dw.Describe("t_right.border.color"));
    }
    item.lsfontfacename = describe(".Font.Face");
    item.lbfontitalic = f_truefalse(describe(".Font.italic"));
    item.lbfontunderline = f_truefalse(describe(".Font.underline"));
    item.llfontheight = rt::to::Long(describe(".Font.height"));
    item.llfontrgbcolor = rt::to::Long(describe(".color"));
    item.llx = rt::to::Long(describe(".x"));
    item.lly = rt::to::Long(describe(".y"));
    item.llwidth = rt::to::Long(describe(".width"));
    item.llheight = rt::to::Long(describe(".height"));
    // The attribute is spelled "resizeable" here and in write alike.
    item.lbresizable = f_truefalse(describe(".resizeable"));
    item.lbmoveable = f_truefalse(describe(".moveable"));
}

void write(rt::ReportControl& dw, const rt::String& name, const values& v)
{
    auto quoted = [](const rt::String& text) { return rt::report::quoteValue(text); };
    // Border and alignment are list codes turned into digits and wrapped in single quotes rather
    // than passed through quoted; border 2 gives "Border = '2'".
    dw.Modify(name + ".Border = '" + rt::to::String(v.border) + "'");
    dw.Modify(name + ".alignment = '" + rt::to::String(v.alignment) + "'");
    // The picture files go through the objects' filename property rather than a Modify string, so
    // they need no quoting.
    dw.Object("pic_face")["filename"] = v.front_picture;
    dw.Object("pic_back")["filename"] = v.back_picture;
    // Colour numbers are written bare; only the dialog's text values go through quoted.
    dw.Modify("t_left.background.color = " + rt::to::String(v.front_background));
    dw.Modify("t_right.background.color = " + rt::to::String(v.back_background));
    dw.Modify("t_left.border.color = " + rt::to::String(v.front_frame));
    dw.Modify("t_right.border.color = " + rt::to::String(v.back_frame));
    dw.Modify(name + ".Font.Face = " + quoted(v.font_face));
    dw.Modify(name + ".Font.height = " + quoted(v.font_height));
    dw.Modify(name + ".Font.underline=" + quoted(v.font_underline));
    dw.Modify(name + ".Font.italic=" + quoted(v.font_italic));
    dw.Modify(name + ".color = " + quoted(v.text_color));
    // The item's text is its value in row 1, the cover's one row, so it is set with SetItem rather
    // than as an attribute.
    dw.SetItem(1, name, v.text);
    dw.Modify(name + ".x = " + quoted(v.x));
    dw.Modify(name + ".y = " + quoted(v.y));
    dw.Modify(name + ".width = " + quoted(v.width));
    dw.Modify(name + ".height = " + quoted(v.height));
    dw.Modify(name + ".resizeable = " + rt::to::String(v.resizable));
    dw.Modify(name + ".moveable = " + rt::to::String(v.movable));
}

} // namespace cover_item
