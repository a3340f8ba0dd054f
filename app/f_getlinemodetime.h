#pragma once
#include "core/types.h"

// The play time of a music file of l_flength bytes as "h:mm:ss" (61 seconds
// are "0:01:01", 3725 seconds "1:02:05"); null for a null length.
rt::Nullable<rt::String> f_getlinemodetime(const rt::Nullable<rt::Long>& l_flength);
