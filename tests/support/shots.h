#pragma once
// Pictures that a test makes only for a person to look at.
#include <QString>

namespace testsupport {

// Where to save the picture `name`: the folder "shots" in the folder of test
// homes CTest gives every test executable (build/test-home/<executable>), else
// in the test home the run started with (some fixtures point the home
// elsewhere for a test's length, so the starting one is kept), or a folder
// under the system's temporary folder when no home was given. Never the
// program folder, which holds the program's own files.
QString shotPath(const QString& name);

} // namespace testsupport
