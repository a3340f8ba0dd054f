#pragma once
// What the track list shows for a chosen file: its length in the grid's
// unit (bytes × 1000 / 1024) and, for ".mp3" and ".wma" names, a play time
// estimated from the size (16 KiB a second for MP3, 4 KiB for WMA).
#include <cstdint>

#include "core/types.h"

// The length as an exact decimal ("3906250", "4882812.5"); "" when the file
// is empty or could not be measured (a negative length).
rt::String of_tracklength(std::int64_t bytes);

// "hh:mm:ss" (more hour digits past 99 hours) for an ".mp3" or ".wma" name,
// letter case and surrounding spaces not counting; "" for other names and
// for a file that could not be measured.
rt::String of_trackplaytime(const rt::String& name, std::int64_t bytes);
