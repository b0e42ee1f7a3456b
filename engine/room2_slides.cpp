#include "engine/room2_slides.h"

#include "content/screen_rules.h"
#include "engine/hero_slide.h"

namespace engine {

namespace {
bool isSlide(const platform::Screen& screen, int x, int y) {
  return content::meaningAt(screen, x, y) == content::Meaning::Slide;
}
}  // namespace

// A slide's top edge lies in the lower row of a platform, right under the
// feet of a hero standing there. The row below it shows which way it runs:
// colour one column past the edge's right end for a slide to the right, in
// the end column for a straight one, one column short of it for the left.
DeviceResult slidesStep(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  if (s.heroState != HeroState::OnFoot) return DeviceResult::ToRobots;
  const int edgeRow = s.heroY + content::kBelowSupportRow;
  if (!isSlide(screen, s.heroX + content::kCentreColumn, edgeRow)) return DeviceResult::ToRobots;

  s.heroState = HeroState::Sliding;
  int end = s.heroX + content::kCentreColumn;
  while (isSlide(screen, end + 1, edgeRow)) ++end;
  const int below = edgeRow + 1;
  if (isSlide(screen, end + 1, below)) {
    s.heroDX = 1;
  } else if (isSlide(screen, end, below)) {
    s.heroDX = 0;
  } else if (isSlide(screen, end - 1, below)) {
    s.heroDX = -1;
  } else {
    // No shape to read: he slides off at once the way he was going.
    slidingStep(g);
    return DeviceResult::TickOver;
  }
  return DeviceResult::ToRobots;
}

}  // namespace engine
