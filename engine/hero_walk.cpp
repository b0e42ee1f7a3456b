#include "engine/hero_walk.h"

#include "content/screen_rules.h"
#include "engine/footstep_tone.h"
#include "engine/hero_sprite.h"
#include "engine/screen_edge.h"

namespace engine {

void walkingStep(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  xorHero(g);
  // The screen edges turn him back; there are no walls anywhere else.
  turnAtScreenEdge(s);
  s.heroX += s.heroDX;
  // A one-pixel rise under his feet lifts him: that is how ramps are climbed.
  const int column = s.heroX + content::kCentreColumn;
  if (s.heroY > 0 &&
      content::meaningAt(screen, column, s.heroY + content::kFootRow) == content::Meaning::Solid &&
      content::meaningAt(screen, column, s.heroY + content::kShinRow) != content::Meaning::Solid) {
    s.heroY -= 1;
  }
  xorHero(g);
  if (s.heroDX != 0 && toneCondition(s)) g.platform.sound().tone(40, 0.1);
}

}  // namespace engine
