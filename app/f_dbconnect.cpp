/*
 * Connects the program-wide transaction object from one INI section. Every connect setting is read
 * afresh on each call, and both passwords come from the environment.
 */
#include "app/f_dbconnect.h"

#include <cstdlib>

#include "app/globals.h"
#include "core/numbers.h"
#include "db/transaction.h"
#include "dialogs/dialogs.h"
#include "os/profile.h"

using namespace rt;

namespace {

// A password from the environment, or "": passwords are kept out of INI files.
String secret(const char* variable)
{
    // An unset variable gives a null pointer, which becomes an empty password.
    const char* value = std::getenv(variable);
    return value ? String(value) : String();
}

} // namespace

Integer f_dbconnect(const String& ls_profile, const String& ls_section)
{
    // sqlca must already exist; the application object's create makes it.
    Transaction& db = *checked(sqlca, "sqlca");
    db.AutoCommit = false;
    db.DBMS = ProfileString(ls_profile, ls_section, "dbms", "ODBC");
    db.Database = ProfileString(ls_profile, ls_section, "database", "");
    db.UserId = ProfileString(ls_profile, ls_section, "userid", "");
    db.DBPass = secret("TAVREL_DBPASS");
    db.LogId = ProfileString(ls_profile, ls_section, "logid", "");
    db.LogPass = secret("TAVREL_LOGPASS");
    db.ServerName = ProfileString(ls_profile, ls_section, "servername", "");
    db.DBParm = ProfileString(ls_profile, ls_section, "dbparm", "");

    db.Connect();
    // Zero means connected. Any other code, such as -1, is shown and then returned.
    if (db.SQLCode == 0)
        return 0;

    MessageBox(to::String(db.SQLCode), "连接错误!");
    return to::Integer(db.SQLCode);
}
