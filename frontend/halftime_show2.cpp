#include "frontend/halftime_show2.h"

#include "content/scenery.h"
#include "content/sprites.h"
#include "frontend/halftime_shows.h"
#include "frontend/show_figures.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kFrames = 100;
// This show's ladder is drawn in the slides' colour.
constexpr int kLadderColour = 2;
constexpr int kLadderX = 157;
constexpr int kPlatformTopY = 98;  // the hero standing on the upper platform
// Where robot 1 meets robot 2 at the foot of the ladder.
constexpr int kCrashX = 154;
// In this frame the wreck is wiped away; after it the robots are gone.
constexpr int kWipeFrame = 85;

void drawScene(platform::Screen& screen) {
  content::drawPlatform(screen, 80, 150, 240);
  content::drawPlatform(screen, 140, 110, 180);
  content::drawLadder(screen, kLadderX, 111, 9, kLadderColour, kLadderColour);
}

}  // namespace

void halftimeShow2(platform::Platform& platform, const content::Sprites& sprites) {
  platform::Screen& screen = platform.screen();
  drawScene(screen);

  Figure hero{&sprites.heroBlock, 117, 138, 1, 0};
  Figure robot1{&sprites.robotBlock, 85, 138, 1, 0};
  Figure robot2{&sprites.robotBlock, 230, 138, -1, 0};
  for (const Figure* f : {&hero, &robot1, &robot2}) f->place(screen);

  for (int frame = 1; frame <= kFrames; ++frame) {
    if (hero.x == kLadderX) {
      hero.setSteps(0, -1);
      if (hero.y == kPlatformTopY) hero.dy = 0;
    }
    hero.move(screen);

    if (frame == kWipeFrame) {
      screen.filledBox(154, 138, 167, 149, 0);
    } else if (frame < kWipeFrame) {
      if (robot1.x == kCrashX) {
        // The crash: from here on they show as negatives, never by
        // exclusive-or, so the black box leaves nothing of them.
        robot1.dx = 0;
        robot2.dx = 0;
        for (const Figure* r : {&robot1, &robot2}) {
          screen.place(r->shownX(), r->shownY(), sprites.robotBlock,
                       platform::PlaceMode::InvertedCopy);
        }
      } else {
        robot1.move(screen);
        robot2.move(screen);
      }
    }
    endShowFrame(platform, frame, hero, {&robot1, &robot2});
  }
}

}  // namespace frontend
