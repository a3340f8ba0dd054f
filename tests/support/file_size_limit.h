#pragma once
// A full disk without a full disk: code run in a child process whose files
// cannot grow past a few bytes (RLIMIT_FSIZE, with SIGXFSZ ignored), so that
// writes past the limit fail with EFBIG, or come up short, as they do when
// the disk fills up.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct LimitedRun {
    bool completed = false; // the child ran `body` to its end
    std::string report;     // what `body` returned
};

// Runs `body` in a forked child under the limit. Nothing the child changes
// in memory comes back: `body` tells what it saw (results, messages shown,
// state) in the text it returns, and the test checks that and the files.
LimitedRun runWithFileSizeLimit(std::size_t limitBytes, const std::function<std::string()>& body);

// The names in a host folder, hidden ones included, sorted: a failed save
// leaves the same names behind as were there before.
std::vector<std::string> folderNames(const std::string& hostFolder);

} // namespace testsupport
