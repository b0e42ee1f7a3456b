/*
 * Starts a new game by resetting the shared game state, asking for a level and applying that
 * level's settings. The answer is stored in the state first, because both the settings step and
 * the trace event work from the state and not from an argument.
 */
#include "frontend/level_select.h"

#include <string>

#include "content/layout_cursor.h"
#include "content/texts.h"
#include "engine/game_state.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kHintRow = 23;
constexpr int kHintColumn = 4;
constexpr int kQuestionRow = 12;
constexpr int kQuestionColumn = 14;

bool isLevelDigit(char c) {
  return c >= '1' && c <= '5';
}

// Only the first character counts: an extended key starts with NUL and is
// never an answer, and Esc does not leave the question either.
int askLevel(platform::Platform& platform) {
  // Announced once, before the loop, since a wrong key does not change what is being waited for.
  platform.awaiting(platform::Awaiting::LevelQuestion);
  for (;;) {
    std::string key = platform.waitKey();
    if (!key.empty() && isLevelDigit(key[0])) {
      // Only an accepted key is echoed. For '4' the screen shows 4 and the return value is '4' -
      // '0' = 4.
      platform.screen().write(std::string(1, key[0]), true);
      return key[0] - '0';
    }
  }
}

}  // namespace

void startGame(platform::Platform& platform, engine::GameState& s) {
  platform::Screen& screen = platform.screen();
  screen.clear();
  s.layoutCursor = content::firstLayout();
  s.lives = 3;
  s.room = 0;
  s.score = 0;
  // Holds only until the answer to the question below replaces it.
  s.level = 1;
  s.heroDX = 0;
  s.heroDY = 0;
  s.fallCount = 0;
  screen.clear();

  screen.setCursorVisible(false);
  screen.locate(kHintRow, kHintColumn);
  screen.write(content::kSpecialRoomHint, true);
  screen.locate(kQuestionRow, kQuestionColumn);
  screen.write(content::kLevelQuestion);
  s.level = askLevel(platform);
  applyLevelTable(platform, s);
}

void applyLevelTable(platform::Platform& platform, engine::GameState& s) {
  engine::applyLevelSettings(s);
  platform.event("level", [&](platform::TraceLine& l) { l.add("level", s.level); });
}

}  // namespace frontend
