#pragma once
#include "core/types.h"

// Tells the user that a folder could not be listed (it is gone, is no
// folder, or may not be read), so that an empty list is not taken for an
// empty folder.
void warnUnlistedFolder(const rt::String& folder);
