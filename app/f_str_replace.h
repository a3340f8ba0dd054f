#pragma once
#include "core/types.h"

// arg_str1 with every occurrence of arg_str2 replaced by arg_str3, left to
// right, without overlaps; replaced text is never searched again. An empty
// or null search text leaves the source as it is; a null source gives null,
// and so does a null replacement of at least one occurrence.
rt::Nullable<rt::String> f_str_replace(const rt::Nullable<rt::String>& arg_str1,
                                       const rt::Nullable<rt::String>& arg_str2,
                                       const rt::Nullable<rt::String>& arg_str3);
