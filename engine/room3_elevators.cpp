#include "engine/room3_elevators.h"

#include <array>
#include <cstdlib>

#include "content/screen_rules.h"

namespace engine {

namespace {

struct Shaft {
  int centre;  // elevatorX
  int dy;      // which way it carries
};

// A shaft takes the hero while his centre column is less than 7 pixels from
// its centre.
constexpr std::array<Shaft, 3> kShafts{{{160, 1}, {60, -1}, {260, -1}}};
constexpr int kReach = 7;

}  // namespace

// The capture is made again in every tick of a ride. At its end row the hero
// is out of the band, the ride stands still, and he is not taken again until
// he has left and come back.
DeviceResult elevatorsStep(Game& g) {
  GameState& s = g.s;
  if (s.heroState == HeroState::Falling || s.heroY < content::kShaftTopRow ||
      s.heroY > content::kShaftBottomRow) {
    return DeviceResult::ToRobots;
  }
  const int centre = s.heroX + content::kCentreColumn;
  for (const Shaft& shaft : kShafts) {
    if (std::abs(centre - shaft.centre) < kReach) {
      s.elevatorDY = shaft.dy;
      s.heroState = HeroState::Riding;
      s.elevatorX = shaft.centre;
    }
  }
  return DeviceResult::ToRobots;
}

}  // namespace engine
