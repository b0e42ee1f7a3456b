#pragma once

#include <cstddef>
#include <string>

namespace backends::headless {

// No real script comes near this; a larger file is a mistake (or /dev/zero).
inline constexpr std::size_t kLargestScript = std::size_t{16} << 20;

// Reads a script file whole. On failure (a folder, a read error, a file
// larger than kLargestScript) returns false with `problem` said plainly.
bool readScriptFile(const std::string& file, std::string& text, std::string& problem);

}  // namespace backends::headless
