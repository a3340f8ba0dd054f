#pragma once
// The pictures of the built-in resource modules, drawn in code: the skin
// strips of "ButtonSkin.dll" and the stock pictures of the runtime module.
#include <QImage>

#include <optional>
#include <string>

#include "core/types.h"
#include "win32/modules.h"

namespace rt::win32::resources {

// A bitmap resource by name ("RESOURCE_XP_Checkbox" ...) or by number.
std::optional<QImage> bitmap(ModuleId module, const std::string& name);
std::optional<QImage> bitmap(ModuleId module, ULong id);
// An icon resource by number, `size` pixels square (ARGB).
std::optional<QImage> icon(ModuleId module, ULong id, int size);

// Stock picture names ("Save!") to resource numbers; 0 when there is none.
Long stockBitmapId(const std::string& name);
Long stockIconId(const std::string& name);

} // namespace rt::win32::resources
