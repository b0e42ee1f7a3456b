#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// Puts `bytes` in `file` in one step: they are written to a new file of a
// unique name beside it, made with exclusive create (so no planted file or
// link is ever followed), synced and renamed over `file`. On failure the new
// file is removed, `file` is untouched and `problem` says what went wrong.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem);

}  // namespace app
