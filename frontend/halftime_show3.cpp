#include "frontend/halftime_show3.h"

#include "content/scenery.h"
#include "content/sprites.h"
#include "frontend/halftime_shows.h"
#include "frontend/show_figures.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kFrames = 150;
// The slide runs from the upper floor's edge down to the lower floor.
constexpr int kSlideTopX = 80;
constexpr int kSlideFootX = 120;
// Robot 2 stops here at the edge of the upper floor, robot 1 just behind.
constexpr int kRobotStopX = 144;

void drawScene(platform::Screen& screen) {
  content::drawPlatform(screen, 0, 110, 150, content::Flush::Left);
  content::drawPlatform(screen, 80, 150, 200);
  screen.line(80, 111, 86, 111, 2);
  for (int k = 0; k <= 4; k += 2) screen.line(80 + k, 111, 117 + k, 148, 2);
  screen.line(117, 148, 123, 148, 2);
}

}  // namespace

void halftimeShow3(platform::Platform& platform, const content::Sprites& sprites) {
  platform::Screen& screen = platform.screen();
  drawScene(screen);

  Figure hero{&sprites.heroBlock, 40, 98, 1, 0};
  Figure robot1{&sprites.robotBlock, 0, 98, 1, 0};
  Figure robot2{&sprites.robotBlock, 10, 98, 1, 0};
  for (const Figure* f : {&hero, &robot1, &robot2}) f->place(screen);

  for (int frame = 1; frame <= kFrames; ++frame) {
    if (hero.x == kSlideTopX) hero.dy = 1;
    if (hero.x == kSlideFootX) hero.dy = 0;
    hero.move(screen);
    if (robot2.x == kRobotStopX) {
      robot1.dx = 0;
      robot2.dx = 0;
    }
    robot1.move(screen);
    robot2.move(screen);
    endShowFrame(platform, frame, hero, {&robot1, &robot2});
  }
}

}  // namespace frontend
