#include "printing/u_sysinfo.h"

u_sysinfo::u_sysinfo(std::string name) : rt::UserObject(std::move(name), "userobject")
{
    Width = 142;
    Height = 116;
}

rt::Long u_sysinfo::constructor()
{
    Visible = false;
    return 0;
}

rt::String u_sysinfo::of_gettemppath() { return ""; }
