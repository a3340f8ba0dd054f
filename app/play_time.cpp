/*
 * Converts byte lengths to whole seconds, and seconds to clock texts.
 */
#include "app/play_time.h"

#include "core/numbers.h"
#include "core/text.h"

using namespace rt;

namespace {

constexpr Long bytesPerSecond = 16000;

// For example, 5 gives "05", and 42 gives "042", cut to "42".
String twoDigits(Long n) { return Right("0" + to::String(n), 2); }

} // namespace

Long playSeconds(Long bytes)
{
    return bytes < 0 ? 0 : bytes / bytesPerSecond;
}

String playTimeText(Long seconds, int hourDigits)
{
    if (seconds < 0)
        seconds = 0;
    String hours = to::String(seconds / 3600);
    // For example, 3725 seconds with two hour digits: "1" is padded to "01", giving "01:02:05".
    if (Len(hours) < hourDigits)
        hours = Fill("0", hourDigits - Len(hours)) + hours;
    return hours + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}
