/*
 * Reads a script file into memory and parses it. loadScriptFile() turns each failure to read or to
 * parse into one message on stderr and an empty result, so its caller has no ScriptError to catch.
 */
#include "backends/headless/script_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/file_system.h"
#include "platform/quoted.h"

namespace backends::headless {

// `text` may hold part of the file after a failed read, so it counts only when the result is true.
bool readScriptFile(const std::string& file, std::string& text, std::string& problem) {
  app::File fd =
      app::File::openToRead(app::fromUtf8(file), app::File::Links::Follow, app::File::Pipes::Wait);
  if (!fd.isOpen()) {
    problem = std::strerror(errno);
    return false;
  }
  // When no entry comes back the folder test is passed over and the read decides.
  if (const auto st = fd.entry(); st && st->kind == app::Kind::Folder) {
    problem = "it is a folder, not a script";
    return false;
  }
  text.clear();
  std::array<char, 65536> chunk{};
  for (;;) {
    const std::ptrdiff_t n = fd.read(chunk.data(), chunk.size());
    if (n < 0) {
      problem = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    // Tested before the chunk is added, so `text` never passes 16 MB; a file of exactly that size
    // is still accepted.
    if (text.size() + static_cast<std::size_t>(n) > kLargestScript) {
      problem = "it is larger than " + std::to_string(kLargestScript >> 20) +
                " MB, more than any script needs";
      return false;
    }
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

std::optional<Script> loadScriptFile(const std::string& file) {
  std::string text;
  std::string problem;
  if (!readScriptFile(file, text, problem)) {
    std::cerr << "mopster: cannot read the script " << platform::quoted(file) << ": " << problem
              << "\n";
    return std::nullopt;
  }
  try {
    ScriptText read = readScript(text);
    if (read.cutLine > 0) std::cerr << "mopster: " << cutMessage(file, read.cutLine) << "\n";
    return std::move(read.script);
  } catch (const ScriptError& e) {
    std::cerr << "mopster: " << platform::quoted(file) << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace backends::headless
