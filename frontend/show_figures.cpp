/*
 * Keeps halftime figures at fractional positions, draws them at whole pixels and reports the shown
 * positions at the end of each frame.
 */
#include "frontend/show_figures.h"

#include <vector>

#include "platform/platform.h"
#include "platform/rounding.h"

namespace frontend {

// Rounding affects only the result, so half steps still add up: 10, 10.5 and 11 show as 10, 11 and
// 11.
int Figure::shownX() const {
  return platform::roundHalfAway(x);
}
int Figure::shownY() const {
  return platform::roundHalfAway(y);
}

void Figure::place(platform::Screen& screen) const {
  screen.place(shownX(), shownY(), *block, platform::PlaceMode::Xor);
}

// The figure must already be on screen. The first placement erases it, so it has to happen before
// x and y change.
void Figure::move(platform::Screen& screen) {
  place(screen);
  x += dx;
  y += dy;
  place(screen);
}

void endShowFrame(platform::Platform& platform, int frame, const Figure& hero,
                  std::initializer_list<const Figure*> robots, std::optional<int> barX) {
  std::vector<int> robotX;
  std::vector<int> robotY;
  for (const Figure* robot : robots) {
    robotX.push_back(robot->shownX());
    robotY.push_back(robot->shownY());
  }
  platform.endFrame("show", frame, [&](platform::TraceLine& l) {
    l.add("heroX", hero.shownX()).add("heroY", hero.shownY());
    l.add("robotX", robotX).add("robotY", robotY);
    // Tests presence, not value, so a bar at 0 is still recorded.
    if (barX) l.add("barX", *barX);
  });
}

}  // namespace frontend
