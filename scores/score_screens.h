#pragma once

#include <filesystem>
#include <string>

#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace platform {
class Platform;
class Screen;
}  // namespace platform

namespace scores {

// The load at start-up: reads HS.DAT (writing the default table when it is
// missing or short), then the prompt below.
HighScores loadAtStartup(platform::Platform& platform, ScoreFile& file, bool& repaired);

// Empties the type-ahead buffer, shows "Press any key to Continue..." and
// waits for a key.
void pressAnyKey(platform::Platform& platform);

// The place 1..5 that `score` takes, or 0 when it makes none.
int placeFor(const HighScores& table, long score);

// The name entry screen for `place`: returns the name typed.
std::string enterName(platform::Platform& platform, int place);

// Moves the entries from `place` down and puts the new one there.
void insertEntry(HighScores& table, int place, const std::string& name, long score);

// The high-score view; it does not wait for a key.
void showTable(platform::Screen& screen, const HighScores& table);

}  // namespace scores
