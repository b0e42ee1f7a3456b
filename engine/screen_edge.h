#pragma once

#include "engine/game_state.h"

namespace engine {

// Rix turns back when his next step would take him past x 1 or 312.
inline void turnAtScreenEdge(GameState& s) {
  if (s.heroX + s.heroDX > 312 || s.heroX + s.heroDX < 1) s.heroDX = -s.heroDX;
}

}  // namespace engine
