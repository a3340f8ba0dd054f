/*
 * Gives the program handles for the runtime's built-in resource modules, matched by file name with
 * folder, case and ".dll" stripped, and counts LoadLibraryA and FreeLibrary calls on each. A
 * module gets one handle at its first lookup and keeps it for the run, while GetModuleHandleA
 * answers only while the count is above zero. MulDiv does its arithmetic in 64 bits.
 */
#include "win32/modules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "win32/handles.h"

namespace rt::win32 {

namespace {

struct Module {
    ModuleId id;
    int references = 0;
};

struct Known {
    const char* name; // lower case, without ".dll"
    ModuleId id;
};
const Known kKnown[] = {{"buttonskin", ModuleId::ButtonSkin}, {"rtvm90", ModuleId::Runtime}};

// The file name without folder and ".dll", in lower case.
std::string moduleKey(const std::string& fileName)
{
    std::string s = fileName;
    auto slash = s.find_last_of("\\/");
    if (slash != std::string::npos)
        s = s.substr(slash + 1);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // "C:\Skins\ButtonSkin.DLL" gives "buttonskin"; a bare ".dll" is kept, since the size must
    // exceed 4.
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".dll") == 0)
        s.resize(s.size() - 4);
    return s;
}

// Each built-in module keeps one handle for the run, as a module keeps its
// base address.
HMODULE handleFor(ModuleId id)
{
    // Indexed by the enum's value, so each ModuleId needs its own slot here.
    static HMODULE handles[2] = {0, 0};
    HMODULE& h = handles[int(id)];
    if (!h)
        h = issueHandle(HandleKind::Module, std::make_shared<Module>(Module{id}));
    return h;
}

Module* known(const std::string& fileName)
{
    std::string key = moduleKey(fileName);
    for (const Known& k : kKnown)
        if (key == k.name)
            return handleAs<Module>(handleFor(k.id), HandleKind::Module);
    return nullptr;
}

} // namespace

HMODULE LoadLibraryA(const std::string& fileName)
{
    Module* m = known(fileName);
    if (!m)
        return 0;
    ++m->references;
    return handleFor(m->id);
}

Boolean FreeLibrary(HMODULE module)
{
    Module* m = handleAs<Module>(module, HandleKind::Module);
    // A free without a matching load fails rather than taking the count below zero.
    if (!m || m->references == 0)
        return false;
    --m->references;
    return true;
}

HMODULE GetModuleHandleA(const std::string& moduleName)
{
    Module* m = known(moduleName);
    return m && m->references > 0 ? handleFor(m->id) : 0;
}

std::optional<ModuleId> moduleOf(HMODULE module)
{
    if (Module* m = handleAs<Module>(module, HandleKind::Module))
        return m->id;
    return std::nullopt;
}

Long MulDiv(Long number, Long numerator, Long denominator)
{
    if (denominator == 0)
        return -1;
    long long p = (long long)number * numerator;
    long long q = denominator;
    long long half = std::llabs(q) / 2;
    // Half the divisor's magnitude is added with the quotient's sign before truncating: 7/2 gives
    // (7 + 1) / 2 = 4, and -7/2 gives (-7 - 1) / 2 = -4.
    long long r = ((p < 0) != (q < 0)) ? (p - ((p < 0) ? half : -half)) / q : (p + ((p < 0) ? -half : half)) / q;
    // A quotient outside the 32-bit range also answers -1.
    if (r > 0x7FFFFFFFLL || r < -0x80000000LL)
        return -1;
    return Long(r);
}

} // namespace rt::win32
