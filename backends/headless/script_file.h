#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "backends/headless/script.h"

namespace backends::headless {

// No real script comes near this; a larger file is a mistake (or /dev/zero).
inline constexpr std::size_t kLargestScript = std::size_t{16} << 20;

// Reads a script file whole. On failure (a folder, a read error, a file
// larger than kLargestScript) returns false with `problem` said plainly.
bool readScriptFile(const std::string& file, std::string& text, std::string& problem);

// Reads and parses the script --script names; on failure says why on stderr
// and returns nothing. A recording cut short is played up to its cut, which
// is said.
std::optional<Script> loadScriptFile(const std::string& file);

}  // namespace backends::headless
