#include "engine/hero_placement.h"
#include "engine/hero_step.h"

namespace engine {

void walkingStep(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  xorHero(g);
  // The screen edges turn him back; there are no walls anywhere else.
  turnAtScreenEdge(s);
  s.heroX += s.heroDX;
  // A one-pixel rise under his feet lifts him: that is how ramps are climbed.
  const int column = s.heroX + 3;
  if (s.heroY > 0 && screen.readPixel(column, s.heroY + 11) == 3 &&
      screen.readPixel(column, s.heroY + 10) != 3) {
    s.heroY -= 1;
  }
  xorHero(g);
  if (s.heroDX != 0 && toneCondition(s)) g.platform.sound().tone(40, 0.1);
}

}  // namespace engine
