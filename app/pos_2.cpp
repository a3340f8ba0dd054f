#include "app/pos_2.h"

#include "core/text.h"

using namespace rt;

Long pos_2(const Nullable<String>& arg1, const Nullable<String>& arg2)
{
    if (arg1.IsNull() || arg2.IsNull())
        return 0;
    // The search starts at position 1, so an occurrence there counts too;
    // each further search starts one byte after the previous match.
    Long ll_pos = 0;
    Long ll_last = 0;
    while ((ll_pos = Pos(arg1.value(), arg2.value(), ll_pos + 1)) > 0)
        ll_last = ll_pos;
    return ll_last;
}
