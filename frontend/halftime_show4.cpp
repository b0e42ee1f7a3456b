#include "frontend/halftime_show4.h"

#include "content/scenery.h"
#include "content/sprites.h"
#include "frontend/following_bar.h"
#include "frontend/halftime_shows.h"
#include "frontend/show_figures.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kFrames = 200;
constexpr int kBarY = 110;
constexpr int kBarStartX = 101;
// The bar stops against the ledge.
constexpr int kBarStopX = 185;
// The hero rides this far right of the bar's x.
constexpr int kBarLead = 5;
// This show's ladder is drawn in the slides' colour.
constexpr int kLadderColour = 2;
constexpr int kLadderX = 220;
constexpr int kLowerLedgeY = 138;  // the hero standing on the lower ledge
// The robots stop at the end of the left floor.
constexpr int kRobot1StopX = 93;
constexpr int kRobot2StopX = 85;

void drawScene(platform::Screen& screen, const content::Sprites& sprites) {
  content::drawPlatform(screen, 0, 110, 100, content::Flush::Left);
  screen.place(kBarStartX, kBarY, sprites.barBlock, platform::PlaceMode::Xor);
  content::drawPlatform(screen, 200, 110, 250);
  content::drawLadder(screen, kLadderX, 111, 9, kLadderColour, kLadderColour);
  content::drawPlatform(screen, 200, 150, 250);
}

}  // namespace

void halftimeShow4(platform::Platform& platform, const content::Sprites& sprites) {
  platform::Screen& screen = platform.screen();
  drawScene(screen, sprites);
  FollowingBar bar{kBarStartX, kBarY, kBarStopX, kBarLead};

  Figure hero{&sprites.heroBlock, 80, 98, 1, 0};
  // Half speed: the rounding shows them at 21, 21, 22, 22, ... for 20.5, 21, ...
  Figure robot1{&sprites.robotBlock, 20, 98, 0.5, 0};
  Figure robot2{&sprites.robotBlock, 0, 98, 0.5, 0};
  for (const Figure* f : {&hero, &robot1, &robot2}) f->place(screen);

  for (int frame = 1; frame <= kFrames; ++frame) {
    if (hero.x == kLadderX) hero.setSteps(0, 1);
    if (hero.y == kLowerLedgeY) hero.setSteps(1, 0);
    hero.move(screen);
    followHero(screen, sprites, bar, hero.x);
    if (robot1.x == kRobot1StopX) robot1.dx = 0;
    if (robot2.x == kRobot2StopX) robot2.dx = 0;
    robot1.move(screen);
    robot2.move(screen);
    endShowFrame(platform, frame, hero, {&robot1, &robot2}, bar.x);
  }
}

}  // namespace frontend
