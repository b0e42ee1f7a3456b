#include "engine/hero_climb.h"

#include "content/screen_rules.h"
#include "engine/footstep_tone.h"
#include "engine/hero_footing.h"
#include "engine/hero_sprite.h"
#include "engine/key_reduce.h"

namespace engine {

namespace {

// Rix's block lies wholly on the screen whenever it is placed (heroY 0..188).
// A climb goes no higher than the top row, and room 5's short ladder, which
// leads down past the bottom of the screen, drops him out of the room.
constexpr int kLowestHeroY = platform::kScreenHeight - 12;

void climbTone(Game& g, int dy) {
  if (!toneCondition(g.s)) return;
  if (dy < 0) g.platform.sound().tone(550, 0.2);
  if (dy > 0) g.platform.sound().tone(500, 0.2);
}

// Moves the erased hero dy rows; false when that takes him out of the room.
bool climbBy(GameState& s, int dy) {
  if (s.heroY + dy > kLowestHeroY) return false;
  if (s.heroY + dy >= 0) s.heroY += dy;
  return true;
}

// The top surface of a platform: solid under his feet, nothing at them.
bool offTheLadder(Game& g) {
  return hasFooting(g) &&
         content::meaningAt(g.screen(), g.s.heroX + content::kCentreColumn,
                            g.s.heroY + content::kFootRow) == content::Meaning::Empty;
}

}  // namespace

TickResult keyboardClimbStep(Game& g) {
  GameState& s = g.s;
  s.lastKey = reduceKey(g.platform.pollKey());
  if (isScan(s.lastKey, platform::keys::kUp)) {
    s.heroDY = -1;
  } else if (isScan(s.lastKey, platform::keys::kDown)) {
    s.heroDY = 1;
  } else if (!s.lastKey.empty()) {
    s.heroDY = 0;  // any other key stops him on the ladder
  }
  xorHero(g);
  climbTone(g, s.heroDY);
  if (!climbBy(s, s.heroDY)) return TickResult::death(DeathCause::Drop);
  xorHero(g);
  if (offTheLadder(g)) {
    s.heroState = HeroState::OnFoot;
    s.heroDX = 0;
  }
  return TickResult::next();
}

TickResult joystickClimbMove(Game& g, bool sample) {
  GameState& s = g.s;
  if (sample) {
    s.stickX = g.platform.readAxis(0);
    s.stickY = g.platform.readAxis(1);
  }
  const int dy = s.stickY < content::kStickLow ? -1 : (s.stickY > content::kStickHigh ? 1 : 0);
  xorHero(g);
  climbTone(g, dy);
  if (!climbBy(s, dy)) return TickResult::death(DeathCause::Drop);
  xorHero(g);
  if (offTheLadder(g)) s.heroState = HeroState::OnFoot;
  return TickResult::next();
}

}  // namespace engine
