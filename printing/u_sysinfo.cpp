/*
 * Hides the system-information object once constructed and reads the system's temporary folder.
 */
#include "printing/u_sysinfo.h"

#include "core/text.h"
#include "win32/kernel32.h"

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

rt::String u_sysinfo::of_gettemppath()
{
    // GetTempPathA fills this 64-space buffer; Trim drops the spaces left over, so an unfilled
    // buffer yields an empty text.
    rt::String ls_path = rt::Space(64);
    rt::win32::GetTempPathA(64, ls_path);
    return rt::Trim(ls_path);
}
