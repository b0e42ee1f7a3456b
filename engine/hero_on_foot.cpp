#include "engine/hero_on_foot.h"

#include "content/screen_rules.h"
#include "engine/hero_climb.h"
#include "engine/hero_walk.h"
#include "engine/key_reduce.h"

namespace engine {

namespace {

bool ladderAbove(Game& g) {
  return content::meaningAt(g.screen(), g.s.heroX + content::kCentreColumn,
                            g.s.heroY + content::kAboveHeadRow) == content::Meaning::Ladder;
}
bool ladderBelow(Game& g) {
  return content::meaningAt(g.screen(), g.s.heroX + content::kCentreColumn,
                            g.s.heroY + content::kBelowSupportRow) == content::Meaning::Ladder;
}

}  // namespace

TickResult onFootKeyboardStep(Game& g) {
  GameState& s = g.s;
  // Room 4's invisible ladders have polled in this tick already and left the key.
  if (s.room != 4) s.lastKey = reduceKey(g.platform.pollKey());
  const std::string key = s.lastKey;

  if (isEscKey(key)) return TickResult::of(TickResult::Kind::Escape);
  if (isScan(key, platform::keys::kLeft) || isScan(key, platform::keys::kEnd)) {
    s.heroDX = -1;
  } else if (isScan(key, platform::keys::kRight) || isScan(key, platform::keys::kPgDn)) {
    s.heroDX = 1;
  } else if (isScan(key, platform::keys::kUp) && ladderAbove(g)) {
    s.heroState = HeroState::Climbing;
    s.heroDY = -1;
    return TickResult::next();
  } else if (isScan(key, platform::keys::kDown) && ladderBelow(g)) {
    s.heroState = HeroState::Climbing;
    s.heroDY = 1;
    return TickResult::next();
  } else if (key == " ") {
    // heroDX stays: a walking hero makes a running jump.
    s.heroState = HeroState::Jumping;
    s.jumpTick = 0;
    return TickResult::next();
  } else if (!key.empty()) {
    s.heroDX = 0;
  }

  // An arrow latches the walk; End and PgDn move a single pixel.
  if (s.heroDX != 0) walkingStep(g);
  if (isScan(key, platform::keys::kEnd) || isScan(key, platform::keys::kPgDn)) s.heroDX = 0;
  return TickResult::next();
}

TickResult onFootJoystickStep(Game& g) {
  GameState& s = g.s;
  s.lastKey = g.platform.pollKey();  // the keyboard is read for Esc alone
  if (isEscKey(s.lastKey)) return TickResult::of(TickResult::Kind::Escape);

  s.heroDX = 0;
  s.heroDY = 0;
  s.stickX = g.platform.readAxis(0);
  s.stickY = g.platform.readAxis(1);

  // A sideways push wins over up or down: a diagonal stick walks.
  if (s.stickX < content::kStickLow) {
    s.heroDX = -1;
  } else if (s.stickX > content::kStickHigh) {
    s.heroDX = 1;
  } else if ((s.stickY < content::kStickLow && ladderAbove(g)) ||
             (s.stickY > content::kStickHigh && ladderBelow(g))) {
    s.heroState = HeroState::Climbing;
    return joystickClimbMove(g, false);
  }

  if (g.platform.buttonTest() == -1) {
    s.heroState = HeroState::Jumping;
    s.jumpTick = 0;
    return TickResult::next();
  }
  if (s.heroDX == 0 && s.heroDY == 0) return TickResult::next();
  walkingStep(g);
  s.heroDX = 0;
  s.heroDY = 0;
  return TickResult::next();
}

}  // namespace engine
