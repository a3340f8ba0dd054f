// Lists a folder the way DirList does (folders and files, sorted) and prints
// the entries: the listing as a whole process, for bench_folders to measure
// against `ls -1`. Linked with only the libraries it uses, as a small tool
// would be.
#include <cstdio>
#include <string>

#include "os/dirlist.h"
#include "os/paths.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    rt::os::DirListResult r = rt::os::dirList(rt::os::toWindowsPath(argv[1]) + "\\*", 16);
    for (const std::string& e : r.entries) {
        std::fwrite(e.data(), 1, e.size(), stdout);
        std::fputc('\n', stdout);
    }
    return r.ok ? 0 : 1;
}
