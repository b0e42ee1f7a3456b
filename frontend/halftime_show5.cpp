#include "frontend/halftime_show5.h"

#include "content/scenery.h"
#include "content/sprites.h"
#include "frontend/halftime_shows.h"
#include "frontend/show_figures.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kFrames = 168;
constexpr int kFrameWait = 15;
constexpr int kPlateRowWait = 150;
constexpr int kEndWait = 500;
constexpr int kLadderX = 157;
constexpr int kPlatformTopY = 88;  // the hero standing on the upper platform
// Above the press the hero stops and watches.
constexpr int kWatchX = 112;
// The plate starts under the ram and comes down to the floor.
constexpr int kPlateFirstY = 131;
constexpr int kPlateLastY = 149;
constexpr int kRobotY = 138;

void drawScene(platform::Screen& screen) {
  content::drawPlatform(screen, 0, 150, 320, content::Flush::Both);
  content::drawPlatform(screen, 100, 100, 190);
  content::drawLadder(screen, kLadderX, 101, 12);
  // The press: its head, its frame, the ram and the plate under it.
  screen.filledBox(105, 102, 125, 115, 2);
  screen.boxOutline(105, 116, 125, 150, 3);
  screen.filledBox(113, 116, 117, 130, 3);
  screen.line(110, kPlateFirstY, 120, kPlateFirstY, 3);
}

// Tests in this order; a later one overrides an earlier one.
void heroRules(Figure& hero) {
  if (hero.x == kLadderX) hero.setSteps(0, -1);
  if (hero.y == kPlatformTopY) hero.setSteps(-1, 0);
  if (hero.x == kWatchX && hero.y == kPlatformTopY) hero.setSteps(0, 0);
}

// Off the screen the robot only counts its way in; the placement at x = 0
// cancels the removal that the move makes there, so it first shows at x = 1.
void robotFrame(platform::Screen& screen, Figure& robot) {
  if (robot.x < 0) {
    robot.x += 1;
    return;
  }
  if (robot.x == 0) robot.place(screen);
  robot.move(screen);
}

// Each row the plate comes down, the row it leaves turns black but for the
// ram, which stays out behind it.
void lowerPlate(platform::Platform& platform) {
  platform::Screen& screen = platform.screen();
  for (int y = kPlateFirstY; y <= kPlateLastY; ++y) {
    screen.line(110, y - 1, 120, y - 1, 0);
    screen.line(113, y - 1, 117, y - 1, 3);
    screen.line(110, y, 120, y, 3);
    platform.waitCounts(kPlateRowWait);
  }
  platform.waitCounts(kEndWait);
}

}  // namespace

void halftimeShow5(platform::Platform& platform, const content::Sprites& sprites) {
  platform::Screen& screen = platform.screen();
  drawScene(screen);

  Figure hero{&sprites.heroBlock, 90, 138, 1, 0};
  hero.place(screen);
  Figure robot{&sprites.robotBlock, -55, kRobotY, 1, 0};

  for (int frame = 1; frame <= kFrames; ++frame) {
    platform.waitCounts(kFrameWait);
    heroRules(hero);
    hero.move(screen);
    robotFrame(screen, robot);
    endShowFrame(platform, frame, hero, {&robot});
  }
  lowerPlate(platform);
}

}  // namespace frontend
