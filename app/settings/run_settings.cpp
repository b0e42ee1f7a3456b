#include "app/settings/run_settings.h"

#include <iostream>

#include "app/atomic_file.h"
#include "app/file_system.h"
#include "app/settings/settings_file.h"

namespace app::settings {

std::optional<std::filesystem::path> readRunSettings(const Options& options, Settings& settings) {
  std::optional<std::filesystem::path> file;
  if (options.config) {
    file = app::fromUtf8(*options.config);
  } else if (!options.headless) {
    file = defaultSettingsFile();
  }
  if (!file) return file;
  // What a window killed while writing the file left beside it.
  if (!options.headless) removeStaleTemporaries(*file);
  auto read = readSettingsFile(*file);
  for (const std::string& problem : read.problems) std::cerr << problem << "\n";
  // A headless run never writes the file, so its being read-only is no news.
  if (read.readOnly && !options.headless) std::cerr << *read.readOnly << "\n";
  settings = read.settings;
  if (!read.replaceable) return std::nullopt;
  return file;
}

}  // namespace app::settings
