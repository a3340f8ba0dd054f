#pragma once
// The disc-text file (".tvz"): the title, the track items and the other
// information as three sections headed "[Title]", "[Item]" and
// "[CopyRight]", bytes as the boxes hold them, no terminator.
#include "core/types.h"

struct disc_texts {
    rt::String title;
    rt::String item;
    rt::String copyright;
    // False for a text that holds none of the three headers: it is no disc
    // text, and `item` holds it whole.
    bool sectioned = true;
};

// The file's bytes for three texts.
rt::String of_composedisctext(const disc_texts& texts);

// The three texts of a file's text. Lines may end in CR LF, LF or CR; the
// texts come back with CR LF, as the boxes hold them. A header counts only at
// the start of a line, without regard to case; the sections may come in any
// order. A section whose header is missing reads as empty; a text with none
// of the headers goes whole into the items.
disc_texts of_splitdisctext(const rt::String& text);
