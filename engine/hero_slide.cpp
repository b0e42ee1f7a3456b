#include "engine/hero_slide.h"

#include "engine/hero_footing.h"
#include "engine/hero_sprite.h"

namespace engine {

// A slide has no edges, no fall count and no way out of the room: every
// slide of room 2 ends on a platform.
void slidingStep(Game& g) {
  GameState& s = g.s;
  s.lastKey = g.platform.pollKey();  // a key pressed on a slide is lost
  xorHero(g);
  s.heroX += s.heroDX;
  s.heroY += 1;
  xorHero(g);
  if (hasFooting(g)) s.heroState = HeroState::OnFoot;
}

}  // namespace engine
