#pragma once

#include <filesystem>

#include "content/sprites.h"
#include "scores/high_scores.h"

namespace platform {
class Platform;
}

namespace engine {
struct GameState;
}

namespace frontend {

// Everything the run needs before the title: the instructions page, the
// high-score load with its wait for a key, the graphics screen and the
// sprite figures. Leaves the graphics screen cleared.
content::Sprites startUp(platform::Platform& platform, const std::filesystem::path& scoreDir,
                         engine::GameState& s, scores::HighScores& table);

}  // namespace frontend
