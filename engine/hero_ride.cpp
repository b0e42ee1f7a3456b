#include "engine/hero_ride.h"

#include <cstdlib>

#include "content/screen_rules.h"
#include "engine/hero_sprite.h"
#include "engine/key_reduce.h"

namespace engine {

namespace {
constexpr int kHalfWidth = 8;  // how far from the shaft's centre he still rides
}  // namespace

void ridingStep(Game& g) {
  GameState& s = g.s;
  if (s.joystickMode) {
    s.stickX = g.platform.readAxis(0);
    s.heroDX = 0;
    if (s.stickX < content::kStickLow) s.heroDX = -1;
    if (s.stickX > content::kStickHigh) s.heroDX = 1;
  } else {
    // Only Left and Right steer; every other key stops the walk, and no key
    // lets a walk begun before the ride go on.
    s.lastKey = reduceKey(g.platform.pollKey());
    if (!s.lastKey.empty()) s.heroDX = 0;
    if (isScan(s.lastKey, platform::keys::kLeft)) s.heroDX = -1;
    if (isScan(s.lastKey, platform::keys::kRight)) s.heroDX = 1;
  }
  if (s.heroY > content::kShaftBottomRow || s.heroY < content::kShaftTopRow) s.elevatorDY = 0;
  xorHero(g);
  s.heroX += s.heroDX;
  s.heroY += s.elevatorDY;
  xorHero(g);
  if (std::abs(s.heroX + content::kCentreColumn - s.elevatorX) > kHalfWidth) {
    s.heroState = HeroState::Falling;
    s.fallCount = 0;
    s.heroDX = 0;
  }
}

}  // namespace engine
