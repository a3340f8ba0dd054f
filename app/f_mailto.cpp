#include "app/f_mailto.h"

#include "app/declarations.h"

void f_mailto(const rt::String& fis_mail)
{
    // A null text for the parameters and the folder.
    const rt::String ls_null;
    // A function owns no window, so no owner is named. The mail program's
    // window is shown (show command 1): with 0 it would open hidden.
    shellexecute(0, "open", "mailto:" + fis_mail, ls_null, ls_null, 1);
}
