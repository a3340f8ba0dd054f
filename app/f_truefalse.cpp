/*
 * The text is matched exactly against fixed lists, so "true" or " 1" falls through to the closing
 * false.
 */
#include "app/f_truefalse.h"

rt::Boolean f_truefalse(const rt::Nullable<rt::String>& ls_data)
{
    if (ls_data.IsNull())
        return false;
    const rt::String& s = ls_data.value();
    if (s == "True" || s == "1" || s == "male" || s == "男")
        return true;
    if (s == "False" || s == "0" || s == "Female" || s == "女")
        return false;
    return false;
}
