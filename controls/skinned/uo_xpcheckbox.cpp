#include "controls/skinned/uo_xpcheckbox.h"

uo_xpcheckbox::uo_xpcheckbox(std::string name) : rt::UserObject(std::move(name), "userobject") {}

rt::Long uo_xpcheckbox::constructor() { return 0; }
