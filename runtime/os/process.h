#pragma once
// Starting programs. A command line is split into words as Windows splits
// it; the first word is the program, the others are its arguments. The
// program starts detached and without a shell, so no text in an argument can
// run another command.
#include <string>
#include <vector>

#include "core/types.h"

namespace rt {

// 1 when the program started, -1 otherwise. The window state is accepted and
// not applied: the started program chooses its own windows.
Integer Run(const String& commandline, Integer windowstate = 0);

} // namespace rt

namespace rt::os {

// Windows rules: words end at blanks outside quotes; quotes group and are
// removed; 2n backslashes before a quote give n backslashes and the quote
// groups, 2n+1 give n backslashes and a literal quote; other backslashes are
// literal.
std::vector<std::string> splitCommandLine(const std::string& commandline);

// The word quoted so that splitCommandLine gives it back as one argument,
// whatever blanks, quotes and backslashes it holds.
std::string quoteArgument(const std::string& word);

} // namespace rt::os
