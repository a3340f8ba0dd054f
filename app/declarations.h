#pragma once
// The application's external functions live with the services, which call
// them too; the windows include them from here.
#include "services/declarations.h"
