#pragma once
// The "Select Folder" step: folder browsing and the chosen-file list.
#include "ui/ui.h"

class tabpage_1 : public rt::UserObject {
public:
    tabpage_1();
    void create() override;
};
