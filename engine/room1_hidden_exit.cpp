#include "engine/room1_hidden_exit.h"

#include "content/scenery.h"

#include "engine/hero_sprite.h"

namespace engine {

namespace {

// Twenty ticks of jumping at the right edge reveal the ledge; only the exact
// count draws it, so it is drawn once per visit.
constexpr int kLedgeCount = 40;
constexpr int kEdgeX = 300;
constexpr int kLedgeRungs = 7;
constexpr int kExitX = 310;
constexpr int kExitY = 148;  // Rix standing on the ledge

void drawLedge(platform::Screen& screen) {
  content::drawPlatform(screen, 300, 160, 319, content::Flush::Right);
  // The rung just above the head of a hero standing on the floor below.
  screen.line(305, 178, 311, 178, 1);
  content::drawLadder(screen, 305, 161, kLedgeRungs);
}

}  // namespace

DeviceResult hiddenExitStep(Game& g) {
  GameState& s = g.s;
  if (s.heroState == HeroState::Jumping && s.heroX > kEdgeX) {
    s.secretJumps += 2;
    if (s.secretJumps == kLedgeCount) {
      xorHero(g);
      drawLedge(g.screen());
      xorHero(g);
      g.platform.event("ledge");
    }
    return DeviceResult::ToRobots;
  }
  if (s.heroY == kExitY && s.heroX == kExitX) {
    s.room = 6;
    s.lives = 5;  // the special room gives five men, whatever he had
    return DeviceResult::HiddenExit;
  }
  return DeviceResult::ToRobots;
}

}  // namespace engine
