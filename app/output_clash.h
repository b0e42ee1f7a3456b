#pragma once

#include <optional>
#include <string>

#include "app/options.h"

// The trace and the sound log are written line by line, and a recording is
// the run's input: two of them in one file would spoil both.
namespace app {

// Whether two names lead to the same file, existing or not (a terminal or
// /dev/null may take any number of outputs).
bool sameFile(const std::string& a, const std::string& b);

// What the player is told when two of the command line's files are one.
std::optional<std::string> outputClash(const Options& options);

}  // namespace app
