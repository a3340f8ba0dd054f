#pragma once
// The attributes of one text item of a cover layout: the designer fills the
// program-wide `sstr_properties` when an item is clicked, the properties
// dialog reads it when it opens. Colours are 0x00BBGGRR values.
#include "core/types.h"

struct ob_dw_properties {
    rt::Integer liborder = 0;       // border code, as the report engine reports it
    rt::Integer lialignment = 0;    // alignment code, as the report engine reports it
    rt::Boolean lblboxpic = false;  // front background in picture mode
    rt::Boolean lbrboxpic = false;  // back background in picture mode
    rt::String lspicfront;          // picture file of the front cover
    rt::String lspicback;           // picture file of the back cover
    rt::Long lllbackcolor = 0;      // front background colour
    rt::Long llrbackcolor = 0;      // back background colour
    rt::Long lltxtcolor = 0;
    rt::Long llframecolor = 0;
    rt::String lsfontfacename;
    rt::Boolean lbfontunderline = false;
    rt::Boolean lbfontitalic = false;
    rt::Long llfontheight = 0;      // in the report engine's units
    rt::Long llfontrgbcolor = 0;
    rt::Long llx = 0;
    rt::Long lly = 0;
    rt::Long llwidth = 0;
    rt::Long llheight = 0;
    rt::Boolean lbresizable = false;
    rt::Boolean lbmoveable = false;

    bool operator==(const ob_dw_properties&) const = default;
};
