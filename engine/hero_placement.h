#pragma once

#include "engine/game.h"

namespace engine {

// Rix is drawn by exclusive-or, so the same call erases him again.
inline void xorHero(Game& g) {
  g.screen().place(g.s.heroX, g.s.heroY, g.sprites.heroBlock, platform::PlaceMode::Xor);
}

// Footsteps and climbing tones sound in one tick out of three: the one in
// which robot 1 has moved.
inline bool toneCondition(const GameState& s) {
  return s.soundOn && s.robotTurn == 1;
}

}  // namespace engine
