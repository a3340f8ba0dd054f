// Describe and Modify on a small report: the first line of the input is
// given to Modify, the rest to Describe and to the attribute path.
#include <string>

#include "core/object.h"
#include "fuzz_support.h"
#include "report/report.h"

namespace {
const char* const kDefinition =
    "tavrel-report 1\nreport name=f presentation=grid\nband detail height=80\n"
    "column name=a type=char(20)\ncolumn name=n type=number\n"
    "object column name=a band=detail x=0 y=0 width=400 height=70 id=1\n"
    "object text name=t band=header x=0 y=0 width=400 height=60 text=\"!\"\n"
    "object picture name=p band=detail x=500 y=0 width=100 height=70\nend\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The definition is written once per process, and the static keeps its path for every later
    // input.
    static const std::string definition = [] {
        std::string path = fuzzing::scratch() + "/f.rvd";
        fuzzing::writeScratch("f.rvd", reinterpret_cast<const uint8_t*>(kDefinition), std::char_traits<char>::length(kDefinition));
        return path;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Without a newline, cut is npos, so the whole input goes to Modify and Describe gets an empty
    // string.
    const size_t cut = text.find('\n');
    const std::string modify = text.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    rt::ReportView v;
    v.setDataObject(definition);
    // The report gets one empty row before any input is applied.
    v.InsertRow(0);
    v.Modify(modify);
    v.Describe(rest);
    // A path that object "t" cannot resolve throws RuntimeError, which is an expected outcome
    // here; any other exception still reaches the fuzzer.
    try {
        rt::String value = v.Object("t")[rest].get();
        (void)value;
    } catch (const rt::RuntimeError&) {
    }
    return 0;
}
