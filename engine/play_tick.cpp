/*
 * Runs one tick of play on the shared game state. A death, a cleared room or the hidden exit
 * returns at once and skips the later stages. The hero moves last, so his step follows the state
 * that the footing test or room device has just set.
 */
#include "engine/play_tick.h"

#include "content/screen_rules.h"
#include "content/tunes.h"
#include "engine/devices.h"
#include "engine/hero_footing.h"
#include "engine/hero_step.h"
#include "engine/key_pickup.h"
#include "engine/play_change.h"
#include "engine/robots.h"

namespace engine {

namespace {

constexpr int kOxygenWarning = 2500;

// Rix stands on a key exactly when the key's foot pixel shows between his feet.
bool onKey(const GameState& s, const platform::Screen& screen) {
  const int footRow = s.heroY + content::kFootRow;
  return content::meaningAt(screen, s.heroX + content::kCentreColumn + 1, footRow) ==
             content::Meaning::Empty &&
         content::meaningAt(screen, s.heroX + content::kCentreColumn, footRow) ==
             content::Meaning::Ladder;
}

bool robotTouches(const GameState& s, int r) {
  // Both bounds are strict: a robot at 100, 50 touches a hero at x 97 to 103 and y 43 to 57.
  return s.robotX[r] - 4 < s.heroX && s.heroX < s.robotX[r] + 4 && s.robotY[r] - 8 < s.heroY &&
         s.heroY < s.robotY[r] + 8;
}

bool hasRoomStep(int room) {
  return room >= 1 && room <= 5;
}

}  // namespace

TickResult playTick(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  takePlayChange(g.platform, s);

  s.oxygen += 1;
  if (s.oxygen == content::kOxygenLimit) return TickResult::death(DeathCause::Oxygen);
  if (s.soundOn && s.oxygen == kOxygenWarning)
    g.platform.sound().playTune(content::kOxygenWarningTune);

  if (s.heroState == HeroState::OnFoot && !hasFooting(g)) {
    s.fallCount = 0;
    s.heroState = HeroState::Falling;
    // Clearing heroDX makes him drop straight down instead of drifting on.
    s.heroDX = 0;
  }
  // The pickup stands last because it changes score and screen, so it must run only on a key.
  if (s.heroState == HeroState::OnFoot && onKey(s, screen) && keyPickup(g)) {
    return TickResult::of(TickResult::Kind::RoomCleared);
  }

  for (int r = 1; r <= 3; ++r) {
    // Tested before this tick's moves, so contact made by them counts in the next tick.
    if (robotTouches(s, r)) return TickResult::death(DeathCause::Robot);
  }

  if (hasRoomStep(s.room)) {
    switch (roomStep(g)) {
      case DeviceResult::ToRobots:
        break;
      case DeviceResult::ToStateStep:
        // Skips the robots, so robotTurn does not advance in this tick.
        return heroStateStep(g);
      case DeviceResult::TickOver:
        return TickResult::next();
      case DeviceResult::HiddenExit:
        return TickResult::of(TickResult::Kind::HiddenExit);
    }
  }

  if (robotStep(g)) return TickResult::death(DeathCause::Beam);
  return heroStateStep(g);
}

}  // namespace engine
