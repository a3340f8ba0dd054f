#pragma once
// The file-listing records in Windows layout: FILETIME and WIN32_FIND_DATAA,
// field for field, packed with no gaps (8 and 318 bytes), as the file search
// functions fill them in.
#include "core/types.h"

#pragma pack(push, 1)

// 100-nanosecond intervals since 1 January 1601 (UTC), in two halves.
struct filetime {
    rt::ULong dwlowdatetime = 0;
    rt::ULong dwhighdatetime = 0;
};

struct win32_find_data {
    rt::ULong dwfileattributes = 0;
    filetime ftcreationtime;
    filetime ftlastaccesstime;
    filetime ftlastwritetime;
    rt::ULong nfilesizehigh = 0;
    rt::ULong nfilesizelow = 0;
    rt::ULong dwreserved0 = 0;
    rt::ULong dwreserved1 = 0;
    char cfilename[260] = {};         // zero-terminated file name
    char calternatefilename[14] = {}; // zero-terminated 8.3 name
};

#pragma pack(pop)

static_assert(sizeof(filetime) == 8);
static_assert(sizeof(win32_find_data) == 318);
