/*
 * Finds two output or input options that lead to one file, by comparing the names in pairs through
 * sameFile and reporting the first pair that matches.
 */
#include "app/output_clash.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace app {

bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Existing files are compared by identity, so links count as the same file; otherwise the
  // resolved paths are compared, which makes "x/../t" equal "t".
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    return fs::equivalent(a, b, ec) && !fs::is_character_file(a, ec);
  }
  const auto resolved = [&](const std::string& f) {
    return fs::weakly_canonical(fs::absolute(f, ec), ec).lexically_normal();
  };
  return resolved(a) == resolved(b);
}

std::optional<std::string> outputClash(const Options& options) {
  if (options.trace && options.soundLog && sameFile(*options.trace, *options.soundLog))
    return "--trace and --sound-log name the same file";
  for (const auto& [other, name] :
       {std::pair{&options.script, "--script"}, std::pair{&options.trace, "--trace"},
        std::pair{&options.soundLog, "--sound-log"}}) {
    if (options.record && *other && sameFile(*options.record, **other))
      return std::string("--record and ") + name + " name the same file";
  }
  return std::nullopt;
}

}  // namespace app
