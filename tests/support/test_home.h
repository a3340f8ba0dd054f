#pragma once
// The runtime home of a test run when CTest gives a folder of homes
// ($TAVREL_TEST_HOMES): CTest runs the tests of one executable side by side,
// each in its own process, and a shared home would let one test see another's
// registry and INI writes.
#include <string>

namespace testsupport {

// The home for a run of the executable whose test filter is `filter` (the
// last --gtest_filter of the command line, else $GTEST_FILTER, else empty):
// `homes`/<test> when the filter names exactly one test, as CTest's does for
// each test; `homes` itself when it may select more than one, since those then
// run one after another in one process.
std::string testHome(const std::string& homes, const std::string& filter);

// The filter the command line or the environment gives gtest.
std::string gtestFilter(int argc, char** argv);

} // namespace testsupport
