#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The files a run writes as it goes (the trace, the sound log): the run can
// do without them, so a fault in one is said once and the game goes on.
namespace app {

// Opens `file` when there is one; says so once when it cannot be written. A
// headless run writes its trace far faster than a window's run does: the
// lines go out in large pieces, through `buffer`, which outlives `out`.
void openOutput(std::ofstream& out, std::vector<char>& buffer,
                const std::optional<std::string>& file, const char* what);

// At the end: an output that failed on the way (a full disk) is said once.
void checkOutput(std::ofstream& out, const std::optional<std::string>& file, const char* what);

}  // namespace app
