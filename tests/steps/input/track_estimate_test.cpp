// The track list's length value and play-time estimate at their edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "steps/input/track_estimate.h"

TEST(TrackEstimate, LengthIsBytesTimesThousandOver1024AsAnExactDecimal)
{
    struct Case {
        std::int64_t bytes;
        const char* length;
    };
    const std::vector<Case> cases = {
        {-1, ""},
        {0, ""},
        {1, "0.9765625"},
        {1024, "1000"},
        {4000000, "3906250"},
        {5000000, "4882812.5"},
        {3145728, "3072000"},
        {536854528, "524272000"},
        {536854529, "524272000.9765625"},
        {2147483647, "2097151999.0234375"},
        {10000000000LL, "9765625000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(of_tracklength(c.bytes), c.length) << c.bytes;
}

TEST(TrackEstimate, PlayTimeForMp3AndWmaNamesWithWideSeconds)
{
    struct Case {
        const char* name;
        std::int64_t bytes;
        const char* time;
    };
    const std::vector<Case> cases = {
        {"a.mp3", 4000000, "00:04:08"},
        {"a.wma", 4000000, "00:16:17"},
        {"A.MP3", 3145728, "00:03:16"},
        {"empty.mp3", 0, "00:00:04"},
        {"empty.wma", 0, "00:00:01"},
        {"edge.mp3", 536854528, "09:06:11"},
        // Past the 16-bit edge the seconds go on counting.
        {"edge.mp3", 536854529, "09:06:11"},
        {"edge.mp3", 536870912, "09:06:12"},
        {"big.mp3", 1073741824, "18:12:20"},
        {"edge.wma", 134213632, "09:06:08"},
        {"edge.wma", 134213633, "09:06:08"},
        {"edge.wma", 134217728, "09:06:09"},
        {"days.mp3", 16384LL * 360000, "100:00:04"},
        // A file that could not be measured gets no estimate.
        {"missing.mp3", -1, ""},
        {"missing.wma", -1, ""},
        // Letter case and surrounding spaces do not count; the ending must be the extension.
        {"  My Song.Mp3  ", 4000000, "00:04:08"},
        {" Other Song .WMA", 4000000, "00:16:17"},
        {"song.mp3.bak", 4000000, ""},
        {"songmp3", 4000000, ""},
        {"notes.txt", 4000000, ""},
        {"[Live]", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(of_trackplaytime(c.name, c.bytes), c.time) << c.name << " " << c.bytes;
}
