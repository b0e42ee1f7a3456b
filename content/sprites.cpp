#include "content/sprites.h"

#include "content/tables.h"
#include "platform/screen.h"

namespace content {
namespace {

// Sprite string numbers of the captured figures.
constexpr int kHeroString = 1;
constexpr int kRobotString = 2;
constexpr int kKeyString = 3;
constexpr int kFlatHeroString = 4;
constexpr int kBarString = 5;
constexpr int kCyanHeroString = 6;

// Draws a sprite string from (1,1) and captures (1,1)-(right,bottom).
platform::BitBlock drawAndCapture(platform::Screen& screen, int string, int right, int bottom) {
  screen.setPixel(1, 1, 0);
  screen.drawOutline(spriteString(string));
  return screen.capture(1, 1, right, bottom);
}

}  // namespace

Sprites buildSprites(platform::Screen& screen) {
  Sprites s;
  s.heroBlock = drawAndCapture(screen, kHeroString, 7, 12);
  screen.clear();
  s.robotBlock = drawAndCapture(screen, kRobotString, 7, 12);
  screen.clear();
  s.keyBlock = drawAndCapture(screen, kKeyString, 7, 12);
  screen.clear();
  s.flatHeroBlock = drawAndCapture(screen, kFlatHeroString, 9, 12);
  screen.clear();
  screen.place(1, 1, s.heroBlock, platform::PlaceMode::InvertedCopy);
  s.negativeHeroBlock = screen.capture(1, 1, 7, 12);
  screen.clear();
  s.barBlock = drawAndCapture(screen, kBarString, 15, 2);
  screen.clear();
  // The caller clears the cyan figure away when it is ready to.
  s.cyanHeroBlock = drawAndCapture(screen, kCyanHeroString, 9, 12);
  return s;
}

}  // namespace content
