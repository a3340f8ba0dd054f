#pragma once
#include "core/types.h"

// Reads the ID3v1 tag (the last 128 bytes of the file, beginning with
// "TAG") of the music file at `pathname` into the program-wide strings:
//   gs_mp3pathname  the path;           gs_mp3filename  the text after its last "\"
//   gs_mp3title     title, or the file name when there is no tag
//   gs_mp3artist    artist;             gs_album        album
//   gs_genre        genre number ("" when unset);  gs_2  year;  gs_3  comment
//   gs_1            play time "hh:mm:ss" at 16,000 bytes a second
// Fields end at their first NUL and lose leading and trailing spaces.
// True when a tag was read. False with the globals untouched for a null or
// empty path and a missing or empty file; false with the no-tag values when
// the file has no tag.
rt::Boolean f_getmusicname(const rt::Nullable<rt::String>& pathname);
