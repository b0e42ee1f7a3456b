#include "engine/devices.h"
#include "engine/hero_step.h"

namespace engine {

namespace {
constexpr int kSlide = 2;
}  // namespace

// A slide's top edge lies in the lower row of a platform, right under the
// feet of a hero standing there. The row below it shows which way it runs:
// colour one column past the edge's right end for a slide to the right, in
// the end column for a straight one, one column short of it for the left.
DeviceResult slidesStep(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  if (s.heroState != kOnFoot) return DeviceResult::ToRobots;
  const int edgeRow = s.heroY + 13;
  if (screen.readPixel(s.heroX + 3, edgeRow) != kSlide) return DeviceResult::ToRobots;

  s.heroState = kSliding;
  int end = s.heroX + 3;
  while (screen.readPixel(end + 1, edgeRow) == kSlide) ++end;
  const int below = edgeRow + 1;
  if (screen.readPixel(end + 1, below) == kSlide) {
    s.heroDX = 1;
  } else if (screen.readPixel(end, below) == kSlide) {
    s.heroDX = 0;
  } else if (screen.readPixel(end - 1, below) == kSlide) {
    s.heroDX = -1;
  } else {
    // No shape to read: he slides off at once the way he was going.
    slidingStep(g);
    return DeviceResult::TickOver;
  }
  return DeviceResult::ToRobots;
}

}  // namespace engine
