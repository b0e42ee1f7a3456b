#include "frontend/title_screen.h"

#include "content/scenery.h"
#include "content/sprites.h"
#include "content/texts.h"
#include "content/tunes.h"
#include "engine/game_state.h"
#include "frontend/attract_loop.h"
#include "frontend/menu.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kTitleColumn = 20;

void drawScene(platform::Screen& screen, const content::Sprites& sprites) {
  // The upper floor.
  content::drawPlatform(screen, 12, 60, 80);
  // The slide down to the middle floor.
  screen.line(50, 61, 56, 61, 2);
  for (int x = 50; x <= 56; x += 2) screen.line(x, 61, x + 27, 88, 2);
  // The middle floor, with the bar in its gap.
  content::drawPlatform(screen, 50, 90, 130);
  screen.place(kAttractBarStartX, kAttractBarY, sprites.barBlock, platform::PlaceMode::Xor);
  content::drawPlatform(screen, 200, 90, 280);
  // The ladder from the middle floor down.
  content::drawLadder(screen, 251, 91, 7);
  // The bottom floor and the elevator shaft up the left side.
  content::drawPlatform(screen, 0, 120, 280);
  screen.boxOutline(0, 40, 15, 120, 2);
}

}  // namespace

void playTitleTune(platform::Sound& sound) {
  for (std::string_view part : content::kTitleTune) sound.playTune(part);
}

void drawTitle(platform::Platform& platform, const content::Sprites& sprites,
               engine::GameState& s) {
  platform::Screen& screen = platform.screen();
  screen.locate(1, kTitleColumn);
  screen.write(content::kTitleWord, true);
  screen.locate(2, kTitleColumn);
  screen.write(content::kTitleName, true);

  drawScene(screen, sprites);
  drawMenuBox(screen);
  drawMenuLines(screen, s, kMenuPlayRow);

  s.heroX = kAttractHeroStartX;
  s.heroY = kAttractHeroStartY;
  s.heroDX = 1;
  screen.place(s.heroX, s.heroY, sprites.heroBlock, platform::PlaceMode::Xor);

  screen.locate(1, 1);
  screen.setCursorVisible(false);
  playTitleTune(platform.sound());
}

}  // namespace frontend
