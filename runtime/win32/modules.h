#pragma once
// Modules (KERNEL32 LoadLibraryA and friends). Only the resource modules
// built into the runtime can be loaded: "ButtonSkin.dll" (skin strips) and
// the runtime module "RTVM90.DLL" (stock pictures). No code is ever loaded
// from a file. MulDiv lives here with them as the other KERNEL32 helper.
#include <optional>
#include <string>

#include "core/types.h"
#include "gdi/types.h"

namespace rt::win32 {

HMODULE LoadLibraryA(const std::string& fileName);
Boolean FreeLibrary(HMODULE module);
// The handle of a loaded module, 0 when it is not loaded.
HMODULE GetModuleHandleA(const std::string& moduleName);
// number * numerator / denominator with 64-bit intermediate, rounded half
// away from zero; -1 when the denominator is 0.
Long MulDiv(Long number, Long numerator, Long denominator);

enum class ModuleId { ButtonSkin, Runtime };
// The built-in module behind a handle (loaded or not).
std::optional<ModuleId> moduleOf(HMODULE module);

} // namespace rt::win32
