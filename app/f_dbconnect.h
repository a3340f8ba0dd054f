#pragma once
#include "core/types.h"

// Fills sqlca from section `ls_section` of the INI file `ls_profile` (keys
// "dbms" default "ODBC", "database", "userid", "logid", "servername",
// "dbparm") and connects it. The passwords never come from the INI file:
// they are taken from the environment variables TAVREL_DBPASS and
// TAVREL_LOGPASS, or left empty. The result is the connect result, sqlca's
// SQL result code: 0 when connected. A failed connect shows one message box
// (its title the result code) and leaves the INI file as it was.
rt::Integer f_dbconnect(const rt::String& ls_profile, const rt::String& ls_section);
