#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A part of the program built as a shared module of its own and loaded only
// by the runs that need it: a window run loads the window's, a headless run
// never does.
namespace app {

// Loads the first of `files` that exists (a module stays loaded to the end
// of the run) and returns the address of its `entry`. Null, with `error`
// saying why in a line, when none exists, it does not load, or it has no
// such entry.
const void* loadModuleEntry(const std::vector<std::filesystem::path>& files, const char* entry,
                            std::string& error);

// The folder of the running program's file, when the system tells it.
std::optional<std::filesystem::path> programFolder();

}  // namespace app
