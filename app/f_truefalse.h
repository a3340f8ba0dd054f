#pragma once
#include "core/types.h"

// True for exactly "True", "1", "male" and "男" (compared with case); false
// for every other text and for null.
rt::Boolean f_truefalse(const rt::Nullable<rt::String>& ls_data);
