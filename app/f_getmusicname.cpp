#include "app/f_getmusicname.h"

#include "app/globals.h"
#include "app/play_time.h"
#include "app/pos_2.h"
#include "core/numbers.h"
#include "core/text.h"
#include "os/files.h"

using namespace rt;

namespace {

constexpr Long tagLength = 128;

// A fixed text field of the tag: the bytes up to the first NUL, without
// leading and trailing spaces.
String tagField(const Blob& tag, Long start, Long length)
{
    return Trim(to::String(BlobMid(tag, start, length)));
}

} // namespace

Boolean f_getmusicname(const Nullable<String>& pathname)
{
    if (pathname.IsNull() || pathname.value() == "")
        return false;
    const String& path = pathname.value();
    Long l_flength = FileLength(path);
    // A file of 2 GiB or more has no length to measure: it is there, and is
    // named as a file without a tag rather than passed over as missing.
    const bool tooLarge = l_flength < 0 && FileTooLarge(path);
    if (l_flength < 1 && !tooLarge)
        return false;

    // The tag block is binary: read the last 128 bytes as they are.
    Blob s_tag;
    Integer i_filenum = tooLarge ? Integer(-1) : FileOpen(path, FileMode::StreamMode, FileAccess::Read);
    if (i_filenum > 0) {
        if (l_flength >= tagLength && FileSeek(i_filenum, l_flength - tagLength, SeekType::FromBeginning) >= 0)
            FileReadBlob(i_filenum, s_tag);
        FileClose(i_filenum);
    }
    const bool lb_tag = Len(s_tag) == tagLength && Left(s_tag, 3) == "TAG";

    gs_mp3pathname = path;
    gs_mp3filename = Mid(path, pos_2(path, "\\") + 1);

    if (!lb_tag) {
        gs_mp3title = gs_mp3filename;
        gs_mp3artist = "";
        gs_album = "";
        gs_genre = "";
        gs_1 = "";
        gs_2 = "";
        gs_3 = "";
        return false;
    }

    // "TAG", title 30, artist 30, album 30, year 4, comment 30, genre 1.
    gs_mp3title = tagField(s_tag, 4, 30);
    gs_mp3artist = tagField(s_tag, 34, 30);
    gs_album = tagField(s_tag, 64, 30);
    gs_2 = tagField(s_tag, 94, 4);
    gs_3 = tagField(s_tag, 98, 30);
    const auto genre = static_cast<unsigned char>(s_tag[127]);
    gs_genre = genre == 255 ? String() : to::String(static_cast<Long>(genre));
    gs_1 = playTimeText(playSeconds(l_flength), 2);
    return true;
}
