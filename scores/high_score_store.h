#pragma once

#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace platform {
class Platform;
}

namespace scores {

// The load at start-up: reads HS.DAT (writing the default table when it is
// missing or short), then the prompt below.
HighScores loadAtStartup(platform::Platform& platform, ScoreFile& file, bool& repaired);

// Empties the type-ahead buffer, shows "Press any key to Continue..." and
// waits for a key.
void pressAnyKey(platform::Platform& platform);

}  // namespace scores
