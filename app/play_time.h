#pragma once
// Play-time estimates of music files from their length: 16,000 bytes a
// second (128 kbit/s).
#include "core/types.h"

// Whole seconds of play of `bytes` bytes, rounded down; 0 for a negative
// length. Any 32-bit length fits: nothing overflows or turns to 0.
rt::Long playSeconds(rt::Long bytes);

// "h:mm:ss": hours with at least `hourDigits` digits (not wrapped at a day),
// minutes and seconds with two.
rt::String playTimeText(rt::Long seconds, int hourDigits);
