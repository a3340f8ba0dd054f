#include "app/f_open_homepage.h"

#include "core/text.h"
#include "os/process.h"
#include "os/registry.h"
#include "os/url_handler.h"

using namespace rt;

namespace {

// http and https only: any other scheme (file:, javascript:, a program
// path) could make the browser do something other than show a page.
bool isWebAddress(const String& url)
{
    const String lower = Lower(url);
    return Left(lower, 7) == "http://" || Left(lower, 8) == "https://";
}

} // namespace

void f_open_homepage(const String& as_url)
{
    if (!isWebAddress(as_url))
        return;

    String ls_path;
    Integer li_read = RegistryGet(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", "Path", ls_path);
    // The value is a search-path entry ending in ";"; drop only that.
    if (li_read == 1 && Right(ls_path, 1) == ";")
        ls_path = Left(ls_path, Len(ls_path) - 1);
    if (li_read == -1 || Trim(ls_path) == "") {
        os::openUrlWithDesktop(as_url);
        return;
    }
    String ls_ie = ls_path + "\\iexplore.exe";
    Run(os::quoteArgument(ls_ie) + " -nohome " + os::quoteArgument(as_url));
}
