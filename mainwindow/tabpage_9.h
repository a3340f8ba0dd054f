#pragma once
// The first tab: an empty, disabled placeholder that is never selected.
#include "ui/ui.h"

class tabpage_9 : public rt::UserObject {
public:
    tabpage_9();
};
