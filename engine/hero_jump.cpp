#include "engine/hero_jump.h"

#include "engine/hero_footing.h"
#include "engine/hero_sprite.h"
#include "engine/screen_edge.h"

namespace engine {

namespace {
constexpr int kTopTick = 12;   // rising before this tick, sinking from it on
constexpr int kLastTick = 24;  // the jump turns into a fall here
}  // namespace

TickResult jumpingStep(Game& g) {
  GameState& s = g.s;
  s.jumpTick += 1;
  s.lastKey = g.platform.pollKey();  // a key pressed in the air is lost
  s.heroDY = s.jumpTick < kTopTick ? -1 : 1;
  if (s.heroY == 0 && s.heroDY == -1) s.heroDY = 0;
  xorHero(g);
  turnAtScreenEdge(s);
  if (s.heroY + s.heroDY > 180) return TickResult::death(DeathCause::Drop);
  s.heroX += s.heroDX;
  s.heroY += s.heroDY;
  xorHero(g);
  // Only a sinking hero lands, so a jump rises through the platforms above.
  if (s.jumpTick > kTopTick && hasFooting(g)) {
    s.heroState = HeroState::OnFoot;
    s.heroDX = 0;
  }
  if (s.jumpTick == kLastTick) {
    s.fallCount = 0;
    s.heroState = HeroState::Falling;
  }
  return TickResult::next();
}

}  // namespace engine
