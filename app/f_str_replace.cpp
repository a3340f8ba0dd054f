/*
 * Replaces by searching the unsearched rest for its first occurrence each time, building the
 * result piece by piece.
 */
#include "app/f_str_replace.h"

#include "core/text.h"

using namespace rt;

Nullable<String> f_str_replace(const Nullable<String>& arg_str1, const Nullable<String>& arg_str2,
                               const Nullable<String>& arg_str3)
{
    Nullable<String> ls_rest = arg_str1;
    Nullable<String> ls_result = String();
    Nullable<Long> ll_pos;
    while ((ll_pos = Pos(ls_rest, arg_str2)) > 0) {
        ls_result = ls_result + Left(ls_rest, ll_pos - 1) + arg_str3;
        // For example, "aaa" with "aa" replaced by "b": the rest becomes "a", and the result is
        // "ba".
        ls_rest = Mid(ls_rest, ll_pos + Len(arg_str2));
    }
    return ls_result + ls_rest;
}
