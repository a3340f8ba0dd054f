/*
 * Turns a byte length into a play-time text: 976,000 bytes are 61 seconds, "0:01:01".
 */
#include "app/f_getlinemodetime.h"

#include "app/play_time.h"

using namespace rt;

Nullable<String> f_getlinemodetime(const Nullable<Long>& l_flength)
{
    if (l_flength.IsNull())
        return Null;
    Long li_time = playSeconds(l_flength.value());
    String ls_time = playTimeText(li_time, 1);
    return ls_time;
}
