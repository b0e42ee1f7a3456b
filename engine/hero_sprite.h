#pragma once

#include "engine/game.h"

namespace engine {

// Rix is drawn by exclusive-or, so the same call erases him again.
inline void xorHero(Game& g) {
  g.screen().place(g.s.heroX, g.s.heroY, g.sprites.heroBlock, platform::PlaceMode::Xor);
}

}  // namespace engine
