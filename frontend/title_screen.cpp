#include "frontend/title_screen.h"

#include "content/ladder_outline.h"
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
  screen.line(12, 60, 80, 60, 3);
  screen.line(13, 61, 79, 61, 3);
  // The slide down to the middle floor.
  screen.line(50, 61, 56, 61, 2);
  for (int x = 50; x <= 56; x += 2) screen.line(x, 61, x + 27, 88, 2);
  // The middle floor, with the bar in its gap.
  screen.line(50, 90, 130, 90, 3);
  screen.line(51, 91, 129, 91, 3);
  screen.place(kAttractBarStartX, kAttractBarY, sprites.barBlock, platform::PlaceMode::Xor);
  screen.line(200, 90, 280, 90, 3);
  screen.line(201, 91, 279, 91, 3);
  // The ladder from the middle floor down.
  screen.setPixel(251, 91, 1);
  screen.drawOutline(content::ladderOutline(7));
  // The bottom floor and the elevator shaft up the left side.
  screen.line(0, 120, 280, 120, 3);
  screen.line(1, 121, 279, 121, 3);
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
