/*
 * Takes a man after a death: the scene plays first, then robots and remaining keys are XORed off
 * the standing picture and room 5's bars are moved back. Each erasure works only while the
 * positions used match what is drawn, since a second XOR at the same spot restores the background.
 * The result tells the caller whether men are left.
 */
#include "engine/death_sequence.h"

#include <array>

#include "content/movers.h"
#include "content/screen_rules.h"
#include "content/tables.h"
#include "content/texts.h"
#include "engine/death_scenes.h"
#include "engine/game_state.h"
#include "platform/trace.h"

namespace engine {

namespace {

constexpr int kGameOverPause = 2500;
constexpr int kMoversRoom = 5;

void xorBars(Game& g) {
  platform::Screen& screen = g.screen();
  const GameState& s = g.s;
  const std::array<int, 3> x{s.mover1X, s.mover2X, s.mover3X};
  for (std::size_t i = 0; i < x.size(); ++i) {
    screen.place(x[i], content::kMoverBars[i].row, g.sprites.barBlock, platform::PlaceMode::Xor);
  }
}

// Only keys still lying there show their foot pixel; taken ones are left alone.
void eraseRemainingKeys(Game& g) {
  platform::Screen& screen = g.screen();
  const int keys = content::keyCount(g.s.room);
  for (int k = 1; k <= keys; ++k) {
    content::Position key = content::keyPosition(g.s.room, k);
    // Room 1's first key, at (40, 28), is probed at (43, 39). XORing a key already taken would
    // draw it back.
    if (content::meaningAt(screen, key.x + content::kCentreColumn, key.y + content::kFootRow) ==
        content::Meaning::Ladder) {
      screen.place(key.x, key.y, g.sprites.keyBlock, platform::PlaceMode::Xor);
    }
  }
}

// Drawn over the last picture of the room, which is never redrawn.
void showGameOver(Game& g) {
  platform::Screen& screen = g.screen();
  screen.filledBox(120, 90, 204, 108, 0);
  screen.boxOutline(120, 90, 204, 108, 3);
  screen.locate(13, 17);
  screen.write(content::kGameOver);
  g.platform.waitCounts(kGameOverPause);
  g.platform.event("gameOver", [&](platform::TraceLine& l) { l.add("score", g.s.score); });
}

}  // namespace

const char* causeName(DeathCause cause) {
  switch (cause) {
    case DeathCause::Robot:
      return "robot";
    case DeathCause::Beam:
      return "beam";
    case DeathCause::Fall:
      return "fall";
    case DeathCause::Drop:
      return "drop";
    case DeathCause::Oxygen:
      // Shares the last return, which also covers a value outside the enum.
      break;
  }
  return "oxygen";
}

bool deathSequence(Game& g, DeathCause cause) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  // Robots go before the keys: one standing over a key's foot pixel would change the colour the
  // key test reads.
  for (int r = 1; r <= 3; ++r) {
    screen.place(s.robotX[r], s.robotY[r], g.sprites.robotBlock, platform::PlaceMode::Xor);
  }
  eraseRemainingKeys(g);
  s.oxygen = 0;
  if (s.room == kMoversRoom) {
    // The first call erases the bars where they stand; the second draws them at the starts set in
    // between.
    xorBars(g);
    resetMovers(s);
    xorBars(g);
  }
  s.lives -= 1;
  g.platform.event("death", [&](platform::TraceLine& l) {
    l.add("cause", causeName(cause)).add("lives", s.lives);
  });
  // With lives at 1 on entry the count is now 0, so the game-over box follows.
  if (s.lives > 0) return true;
  showGameOver(g);
  return false;
}

bool loseMan(Game& g, DeathCause cause) {
  showDeathScene(g, cause);
  return deathSequence(g, cause);
}

}  // namespace engine
