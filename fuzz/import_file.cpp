// ImportFile of TAB-separated text into a report with a text and a number
// column, then a text save of what came in.
#include "fuzz_support.h"
#include "report/report.h"

namespace {
const char* const kDefinition =
    "tavrel-report 1\nreport name=i presentation=grid\nband detail height=80\n"
    "column name=a type=char(20)\ncolumn name=n type=number\ncolumn name=b type=char(5)\nend\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string definition = [] {
        fuzzing::scratch();
        return fuzzing::writeScratch("i.rvd", reinterpret_cast<const uint8_t*>(kDefinition),
                                     std::char_traits<char>::length(kDefinition));
    }();
    const std::string path = fuzzing::writeScratch("input.txt", data, size);
    rt::ReportView v;
    v.setDataObject(definition);
    if (v.ImportFile(path) > 0)
        v.SaveAs(fuzzing::scratch() + "/out.txt", rt::SaveAsType::Text, true);
    return 0;
}
