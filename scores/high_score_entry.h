#pragma once

#include <string>

#include "scores/high_scores.h"

namespace platform {
class Platform;
}

namespace scores {

// The place 1..5 that `score` takes, or 0 when it makes none.
int placeFor(const HighScores& table, long score);

// The name entry screen for `place`: returns the name typed.
std::string enterName(platform::Platform& platform, int place);
// The same, but a close during the entry (the window closed, Ctrl+C,
// SIGTERM, a script's end) does not throw: it sets `closed` and returns the
// name typed so far, so that the new score is kept before the program ends.
std::string enterName(platform::Platform& platform, int place, bool& closed);

// Moves the entries from `place` down and puts the new one there.
void insertEntry(HighScores& table, int place, const std::string& name, long score);

}  // namespace scores
