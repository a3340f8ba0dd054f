/*
 * Holds the designer's cover and hands it out only while it is still valid.
 */
#include "properties/cover_link.h"

namespace {
rt::ReportControl* g_cover = nullptr;
}

rt::ReportControl* properties_cover() { return rt::IsValid(g_cover) ? g_cover : nullptr; }
void set_properties_cover(rt::ReportControl* dw) { g_cover = dw; }
