#pragma once
// The Qt dialogs themselves, counted: how many opened, whether one is open
// now, and whether any was answered (not cancelled).
#include <QApplication>
#include <QDialog>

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

    // One look while waiting for the program to go quiet: cancels the modal
    // dialog that is open, if one is. True when one was, or when another
    // opened since the count `seen` (which then takes the new count).
    bool cancelOpen(int& seen)
    {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            d->reject();
            return true;
        }
        if (opened != seen) {
            seen = opened;
            return true;
        }
        return false;
    }

    int opened = 0;
    int answered = 0;
    bool open = false;

private:
    rt::dialogs::QtDialogHost qt_;
};

} // namespace road
