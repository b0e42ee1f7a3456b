#pragma once

#include "content/screen_rules.h"
#include "engine/game.h"

namespace engine {

// Rix is drawn by exclusive-or, so the same call erases him again.
inline void xorHero(Game& g) {
  g.screen().place(g.s.heroX, g.s.heroY, g.sprites.heroBlock, platform::PlaceMode::Xor);
}

// Rix has footing when the pixel under his centre column, on the row he
// stands on, is solid (floors, platforms, the ledge and the bars).
inline bool hasFooting(Game& g) {
  return content::meaningAt(g.screen(), g.s.heroX + content::kCentreColumn,
                            g.s.heroY + content::kSupportRow) == content::Meaning::Solid;
}

// Rix turns back when his next step would take him past x 1 or 312.
inline void turnAtScreenEdge(GameState& s) {
  if (s.heroX + s.heroDX > 312 || s.heroX + s.heroDX < 1) s.heroDX = -s.heroDX;
}

// Footsteps and climbing tones sound in one tick out of three: the one in
// which robot 1 has moved.
inline bool toneCondition(const GameState& s) {
  return s.soundOn && s.robotTurn == 1;
}

}  // namespace engine
