/*
 * Puts up the escape text and runs a halftime show, then advances the game state. playSession
 * calls runEscapeScreen before levelUp, so the show is picked from the level just finished, not
 * the raised one.
 */
#include "frontend/escape_screen.h"

#include "content/layout_cursor.h"
#include "content/texts.h"
#include "engine/game_state.h"
#include "frontend/halftime_shows.h"
#include "frontend/title_screen.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kEscapedRow = 5;

}  // namespace

void runEscapeScreen(platform::Platform& platform, const content::Sprites& sprites,
                     const engine::GameState& s) {
  platform::Screen& screen = platform.screen();
  screen.clear();
  screen.locate(kEscapedRow, 1);
  screen.write(content::kEscaped, true);
  playTitleTune(platform.sound());

  int show = showForLevel(s.level);
  platform.event("show",
                 [&](platform::TraceLine& l) { l.add("show", show).add("level", s.level); });
  runHalftimeShow(platform, sprites, show);
}

void levelUp(platform::Platform& platform, engine::GameState& s) {
  s.layoutCursor = content::firstLayout();
  // enterRoom adds 1 on its Next path before it draws, so 0 here leads to room 1.
  s.room = 0;
  s.lives += 1;
  s.level += 1;
  platform.event("levelUp",
                 [&](platform::TraceLine& l) { l.add("level", s.level).add("lives", s.lives); });
}

}  // namespace frontend
