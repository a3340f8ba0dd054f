#pragma once
#include "core/types.h"

// Opens the mail program registered for mail addresses on `fis_mail`. The
// shell's result is not read; nothing is reported.
void f_mailto(const rt::String& fis_mail);
