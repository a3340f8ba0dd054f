#pragma once
// The product's home page and support address, as the about window shows
// them and hands them on. The mail program gets the address in lower case.
#include "core/types.h"

inline const rt::String kHomePageAddress = "https://example.org/tavrel";
inline const rt::String kSupportMailAddress = "support@example.org";
