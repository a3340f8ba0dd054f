/*
 * Implements the application object. Its constructor binds the runtime's create, destroy and open
 * events to the methods. Create makes the four system objects and clears the shared message
 * object, destroy deletes them and clears it again, and open shows the start window.
 */
#include "app/tavrel.h"

#include "app/globals.h"
#include "app/w_logo.h"
#include "db/system_objects.h"
#include "db/transaction.h"

namespace {

// Deletes only a valid object but nulls the variable either way, so a second destroy deletes
// nothing.
template <class T>
void destroyObject(T*& variable)
{
    if (rt::IsValid(variable))
        delete variable;
    variable = nullptr;
}

void clearMessage()
{
    message.StringParm.clear();
    message.DoubleParm = 0;
    message.LongParm = 0;
    message.WordParm = 0;
    message.PowerObjectParm = nullptr;
}

} // namespace

tavrel::tavrel() : rt::Object("tavrel", "application")
{
    bindEvent("create", [this] { create(); return rt::Long(0); });
    bindEvent("destroy", [this] { destroy(); return rt::Long(0); });
    // The open event passes an empty command line.
    bindEvent("open", [this] { open(""); return rt::Long(0); });
}

void tavrel::create()
{
    appname = "tavrel";
    // The runtime keeps one message object for the whole run (the windows
    // hand their parameters through it); the application starts it afresh.
    clearMessage();
    sqlca = new rt::Transaction();
    sqlda = new rt::DynamicDescriptionArea();
    sqlsa = new rt::DynamicStagingArea();
    error = new rt::ErrorObject();
}

void tavrel::destroy()
{
    destroyObject(sqlca);
    destroyObject(sqlda);
    destroyObject(sqlsa);
    destroyObject(error);
    clearMessage();
}

void tavrel::open(const rt::String& commandline)
{
    rt::Open(w_logo);
}
