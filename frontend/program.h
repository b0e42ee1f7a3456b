#pragma once

#include "content/sprites.h"
#include "engine/game_state.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace platform {
class Platform;
}

namespace frontend {

// What the front end works with from start-up to the end of the run: the
// machine, the game state, the figures and the high-score table with its file.
struct Program {
  platform::Platform& platform;
  engine::GameState& s;
  const content::Sprites& sprites;
  scores::HighScores& table;
  scores::ScoreFile& scoreFile;
};

}  // namespace frontend
