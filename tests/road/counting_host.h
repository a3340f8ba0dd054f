#pragma once
// The Qt dialogs themselves, counted: how many opened, whether one is open
// now, and whether any was answered (not cancelled).
#include "dialogs/dialog_host.h"

namespace road {

class CountingHost : public rt::dialogs::DialogHost {
public:
    rt::dialogs::DialogAnswer show(const rt::dialogs::DialogRequest& request) override
    {
        ++opened;
        open = true;
        rt::dialogs::DialogAnswer a = qt_.show(request);
        open = false;
        if (a.outcome != rt::dialogs::DialogOutcome::Cancelled)
            ++answered;
        return a;
    }
    int opened = 0;
    int answered = 0;
    bool open = false;

private:
    rt::dialogs::QtDialogHost qt_;
};

} // namespace road
