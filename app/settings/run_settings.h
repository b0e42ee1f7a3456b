#pragma once

#include <filesystem>
#include <optional>

#include "app/options.h"
#include "app/settings/settings.h"

namespace app::settings {

// The player's settings for this run: --config's file, else (for a window
// only) the usual one. A fault in it is said once; the game goes on with the
// defaults. Returns the file the window may keep changes in: none when it
// must stay as it is.
std::optional<std::filesystem::path> readRunSettings(const Options& options, Settings& settings);

}  // namespace app::settings
