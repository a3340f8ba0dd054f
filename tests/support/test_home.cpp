#include "support/test_home.h"

#include <cstdlib>
#include <cstring>

namespace testsupport {

std::string testHome(const std::string& homes, const std::string& filter)
{
    // Wildcards, several patterns and negative patterns may match many tests.
    if (filter.empty() || filter.find_first_of("*?:-") != std::string::npos)
        return homes;
    // A parameterised test's name holds slashes: one folder, not a path.
    std::string folder = filter;
    for (char& c : folder)
        if (c == '/')
            c = '_';
    if (folder == "." || folder == "..")
        return homes;
    return homes + "/" + folder;
}

std::string gtestFilter(int argc, char** argv)
{
    static const char flag[] = "--gtest_filter=";
    std::string filter;
    bool given = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, sizeof flag - 1) == 0) {
            filter = argv[i] + sizeof flag - 1;
            given = true;
        }
    if (!given)
        if (const char* env = std::getenv("GTEST_FILTER"))
            filter = env;
    return filter;
}

} // namespace testsupport
