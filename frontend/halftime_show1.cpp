#include "frontend/halftime_show1.h"

#include "content/sprites.h"
#include "frontend/halftime_shows.h"
#include "frontend/show_figures.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kFrames = 140;
constexpr int kFloorY = 110;
constexpr int kFigureY = 98;
// The hero leaps the gap from here, and from past the second x he only hops.
constexpr int kLeapX = 57;
constexpr int kHopFromX = 110;
// A jump goes up while its counter is below the first value, down from it on,
// and is over at the second.
constexpr int kJumpTurn = 14;
constexpr int kJumpEnd = 25;
// The floor ends at 60: a robot walks to there and then sinks.
constexpr int kGapEdgeX = 60;

struct Jump {
  int counter = 0;  // 0 or less: on the floor
  double step = 0;  // horizontal step while in the air
};

void heroFrame(platform::Screen& screen, Figure& hero, Jump& jump) {
  if (jump.counter <= 0) {
    hero.setSteps(1, 0);
    hero.move(screen);
    if (hero.x == kLeapX) jump = {1, 1};
    if (hero.x > kHopFromX) jump = {1, 0};
    return;
  }
  ++jump.counter;
  hero.setSteps(jump.step, jump.counter < kJumpTurn ? -1 : 1);
  hero.move(screen);
  if (jump.counter == kJumpEnd) jump.counter = 0;
}

// A robot is only on the screen while its x is above 0.
void robotFrame(platform::Screen& screen, Figure& robot) {
  if (robot.x > 0) robot.place(screen);
  if (robot.x < kGapEdgeX) {
    robot.x += 1;
  } else {
    robot.y += 1;
  }
  if (robot.x > 0) robot.place(screen);
}

}  // namespace

void halftimeShow1(platform::Platform& platform, const content::Sprites& sprites) {
  platform::Screen& screen = platform.screen();
  screen.line(0, kFloorY, 60, kFloorY, 3);
  screen.line(84, kFloorY, 319, kFloorY, 3);

  Figure hero{&sprites.heroBlock, 50, kFigureY};
  hero.place(screen);
  Figure robot1{&sprites.robotBlock, -10, kFigureY};
  Figure robot2{&sprites.robotBlock, -30, kFigureY};
  Figure robot3{&sprites.robotBlock, -50, kFigureY};
  Jump jump;

  for (int frame = 1; frame <= kFrames; ++frame) {
    heroFrame(screen, hero, jump);
    for (Figure* robot : {&robot1, &robot2, &robot3}) robotFrame(screen, *robot);
    endShowFrame(platform, frame, hero, {&robot1, &robot2, &robot3});
  }
}

}  // namespace frontend
