#pragma once
#include "core/types.h"

// The position of the last occurrence of arg2 in arg1 (occurrences may
// overlap); 0 when there is none, arg2 is empty or an argument is null.
rt::Long pos_2(const rt::Nullable<rt::String>& arg1, const rt::Nullable<rt::String>& arg2);
