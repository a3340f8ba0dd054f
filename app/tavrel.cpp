#include "app/tavrel.h"

#include "app/globals.h"
#include "db/system_objects.h"
#include "db/transaction.h"

namespace {

template <class T>
void destroyObject(T*& variable)
{
    if (rt::IsValid(variable))
        delete variable;
    variable = nullptr;
}

} // namespace

tavrel::tavrel() : rt::Object("tavrel", "application")
{
    bindEvent("create", [this] { create(); return rt::Long(0); });
    bindEvent("destroy", [this] { destroy(); return rt::Long(0); });
}

void tavrel::create()
{
    appname = "tavrel";
    // The message object is created first, once the windows bring it.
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
}
