#pragma once

#include "scores/high_scores.h"

namespace platform {
class Screen;
}

namespace scores {

// The high-score view; it does not wait for a key.
void showTable(platform::Screen& screen, const HighScores& table);

}  // namespace scores
