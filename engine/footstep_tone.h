#pragma once

#include "engine/game_state.h"

namespace engine {

// Footsteps and climbing tones sound in one tick out of three: the one in
// which robot 1 has moved.
inline bool toneCondition(const GameState& s) {
  return s.soundOn && s.robotTurn == 1;
}

}  // namespace engine
