#pragma once

#include "content/sprites.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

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
content::Sprites startUp(platform::Platform& platform, scores::ScoreFile& scoreFile,
                         engine::GameState& s, scores::HighScores& table);

}  // namespace frontend
