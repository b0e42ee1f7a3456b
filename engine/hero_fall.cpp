#include "engine/hero_fall.h"

#include "content/screen_rules.h"
#include "engine/hero_footing.h"
#include "engine/hero_sprite.h"
#include "engine/screen_edge.h"

namespace engine {

namespace {
// Landing after this many pixels of falling kills.
constexpr int kFatalFall = 28;
}  // namespace

TickResult fallingStep(Game& g) {
  GameState& s = g.s;
  s.lastKey = g.platform.pollKey();  // a key pressed in the air is lost
  xorHero(g);
  s.heroX += s.heroDX;
  s.heroY += 1;
  s.fallCount += 1;
  // The edge test looks one step ahead after the step, so a falling hero
  // may touch x 0 or 313 for one tick.
  turnAtScreenEdge(s);
  if (s.heroY + s.heroDY > content::kDropLine) return TickResult::death(DeathCause::Drop);
  xorHero(g);
  if (hasFooting(g)) {
    s.heroState = HeroState::OnFoot;
    if (s.fallCount >= kFatalFall) return TickResult::death(DeathCause::Fall);
  }
  return TickResult::next();
}

}  // namespace engine
