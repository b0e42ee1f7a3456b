#pragma once

#include <filesystem>
#include <string>

#include "scores/high_scores.h"

namespace platform {
class Platform;
class Screen;
}  // namespace platform

namespace scores {

// The load at start-up: makes sure HS.DAT exists in `dir`, reads it, writes
// the default table when it is short, then empties the type-ahead buffer,
// shows "Press any key to Continue..." and waits for a key.
HighScores loadAtStartup(platform::Platform& platform, const std::filesystem::path& dir,
                         bool& repaired);

// Replaces HS.DAT by the table without ever leaving a half-written file.
// A failure is said once on stderr; the table in memory stays as it is.
bool saveTable(const std::filesystem::path& dir, const HighScores& table);

// The place 1..5 that `score` takes, or 0 when it makes none.
int placeFor(const HighScores& table, long score);

// The name entry screen for `place`: returns the name typed.
std::string enterName(platform::Platform& platform, int place);

// Moves the entries from `place` down and puts the new one there.
void insertEntry(HighScores& table, int place, const std::string& name, long score);

// The high-score view; it does not wait for a key.
void showTable(platform::Screen& screen, const HighScores& table);

}  // namespace scores
