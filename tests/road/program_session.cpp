/*
 * Starts the program in a home of its own under a temporary folder, with the test's dialog host,
 * and ends it again. The constructor saves the old TAVREL_HOME, installs the host, then runs
 * create and open. end() closes the main window and runs destroy. The destructor calls end(), then
 * removes the host and puts the home back.
 */
#include "road/program_session.h"

#include <cstdlib>

#include "app/globals.h"
#include "app/tavrel.h"
#include "core/startup.h"
#include "mainwindow/w_main_left.h"
#include "road/user.h"

namespace road {

ProgramSession::ProgramSession(rt::dialogs::DialogHost& dialogs)
{
    // With no folder nothing starts and host_ stays empty, so the destructor leaves the
    // environment alone.
    if (!tmp_.isValid())
        return;
    if (const char* home = std::getenv("TAVREL_HOME")) {
        savedHome_ = home;
        hadHome_ = true;
    }
    setenv("TAVREL_HOME", (tmp_.path() + "/home").toStdString().c_str(), 1);
    host_ = std::make_unique<rt::dialogs::ScopedDialogHost>(dialogs);
    rt::startRuntime("");
    app_ = std::make_unique<tavrel>();
    rt::runHandler(app_.get(), "create", [this] { app_->create(); return rt::Long(0); });
    rt::runHandler(app_.get(), "open", [this] { app_->open(""); return rt::Long(0); });
}

ProgramSession::~ProgramSession()
{
    end();
    // host_ is set only past the folder check, so it marks that TAVREL_HOME was changed.
    if (!host_)
        return;
    host_.reset();
    if (hadHome_)
        setenv("TAVREL_HOME", savedHome_.c_str(), 1);
    else
        unsetenv("TAVREL_HOME");
}

void ProgramSession::end()
{
    if (!app_)
        return;
    if (rt::IsValid(w_main_left))
        rt::Close(w_main_left);
    // Settling after the close and after destroy lets each step's events run before the next step.
    settle();
    rt::runHandler(app_.get(), "destroy", [this] { app_->destroy(); return rt::Long(0); });
    settle();
    app_.reset();
}

} // namespace road
