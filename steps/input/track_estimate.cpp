/*
 * Turns a file's byte count into the track list's length and play-time texts, working both out in
 * integers.
 */
#include "steps/input/track_estimate.h"

#include <cstdio>

#include "core/text.h"

rt::String of_tracklength(std::int64_t bytes)
{
    if (bytes <= 0)
        return "";
    // bytes × 125 / 128: the fraction is a multiple of 1/128, which has at
    // most seven decimal places.
    const std::int64_t scaled = bytes * 125;
    rt::String out = std::to_string(scaled / 128);
    // 78125 is 10,000,000 / 128, so the remainder becomes exact ten-millionths. Example: 5000001
    // bytes gives 625000125, which is 4882813 with remainder 61, printed as "4882813.4765625".
    std::int64_t fraction = (scaled % 128) * 78125; // ten-millionths
    if (fraction == 0)
        return out;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
    rt::String tail = digits;
    while (!tail.empty() && tail.back() == '0')
        tail.pop_back();
    return out + "." + tail;
}

rt::String of_trackplaytime(const rt::String& name, std::int64_t bytes)
{
    if (bytes < 0)
        return "";
    const rt::String n = rt::Lower(rt::Trim(name));
    std::int64_t seconds;
    // Example: a 1000000-byte ".mp3" gives 61 + 4 = 65 seconds, shown as "00:01:05"; an empty one
    // still gives "00:00:04".
    if (n.ends_with(".mp3"))
        seconds = bytes / 16384 + 4;
    else if (n.ends_with(".wma"))
        seconds = bytes / 4096 + 1;
    else
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}
