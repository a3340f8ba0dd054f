#pragma once
// The program started as its entry point starts it, with real windows, in a
// home of its own under a temporary folder and with a dialog host of the
// test's answering its dialogs. The environment's home comes back at the end.
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "dialogs/dialog_host.h"

class tavrel;

namespace road {

class ProgramSession {
public:
    // Installs `dialogs` (which must outlive the session), points the home
    // at "<folder>/home", starts the runtime and runs the application's
    // create and open. It returns at once: the main window may come later.
    // Nothing starts when no temporary folder could be made.
    explicit ProgramSession(rt::dialogs::DialogHost& dialogs);
    // Ends the program if end() has not, removes the dialog host and puts
    // the home back.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Closes the main window and runs the application's destroy; the dialog
    // host stays installed until the session goes.
    void end();

    // The folder that holds the home; not valid when none could be made.
    const QTemporaryDir& folder() const { return tmp_; }

private:
    QTemporaryDir tmp_;
    std::string savedHome_;
    bool hadHome_ = false;
    std::unique_ptr<rt::dialogs::ScopedDialogHost> host_;
    std::unique_ptr<tavrel> app_;
};

} // namespace road
