// The definition parser: whatever parses must save to text that parses again
// to the same text.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "report/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::scratch();
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::report::ParsedReport parsed;
    std::string error;
    if (!rt::report::parseReport(text, parsed, error))
        return 0;
    const std::string saved = rt::report::serializeReport(parsed.def, &parsed.view, &parsed.rows);
    rt::report::ParsedReport again;
    if (!rt::report::parseReport(saved, again, error))
        std::abort(); // loaded, but saved to something that does not load
    if (rt::report::serializeReport(again.def, &again.view, &again.rows) != saved)
        std::abort();
    return 0;
}
