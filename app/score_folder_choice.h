#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"

namespace app {

// The folder HS.DAT is kept in for this run: --score-dir's, the player's own
// data folder (--user-scores), or the current one. On failure returns
// nothing with `problem` said plainly.
std::optional<std::filesystem::path> chooseScoreFolder(const Options& options,
                                                       std::string& problem);

}  // namespace app
