#include "frontend/attract_loop.h"

#include "content/sprites.h"
#include "engine/game_state.h"
#include "platform/platform.h"

namespace frontend {

namespace {

constexpr int kFrameWait = 50;
// The hero is on the upper half of the walk (upper and middle floors) while
// his y is at most this.
constexpr int kUpperLevelLastY = 107;
constexpr int kSlideTopX = 50;
constexpr int kSlideFootX = 80;
constexpr int kLadderX = 251;
constexpr int kShaftX = 4;

// A later rule overrides an earlier one.
void pathRules(platform::Screen& screen, const content::Sprites& sprites, engine::GameState& s,
               AttractWalk& walk) {
  if (s.heroY <= kUpperLevelLastY) {
    if (s.heroX == kShaftX && s.heroY == kAttractHeroStartY) {
      // Top of the shaft: a new lap, with the bar back in its gap.
      s.heroDX = 1;
      s.heroDY = 0;
      moveBar(screen, sprites, walk.bar, kAttractBarStartX);
    }
    if (s.heroX == kSlideTopX) s.heroDY = 1;
    if (s.heroX == kSlideFootX) s.heroDY = 0;
    if (s.heroX == kLadderX) {
      s.heroDX = 0;
      s.heroDY = 1;
    }
  } else {
    if (s.heroX == kLadderX) {
      s.heroDX = -1;
      s.heroDY = 0;
    }
    if (s.heroX == kShaftX) {
      s.heroDX = 0;
      s.heroDY = -1;
    }
  }
}

void endTitleFrame(platform::Platform& platform, const engine::GameState& s,
                   const AttractWalk& walk) {
  platform.endFrame("title", walk.frame, [&](platform::TraceLine& l) {
    l.add("heroX", s.heroX)
        .add("heroY", s.heroY)
        .add("heroDX", s.heroDX)
        .add("heroDY", s.heroDY)
        .add("barX", walk.bar.x);
  });
}

}  // namespace

void attractMoves(platform::Screen& screen, const content::Sprites& sprites, engine::GameState& s,
                  AttractWalk& walk) {
  pathRules(screen, sprites, s, walk);
  followHero(screen, sprites, walk.bar, s.heroX);
  screen.place(s.heroX, s.heroY, sprites.heroBlock, platform::PlaceMode::Xor);
  s.heroX += s.heroDX;
  s.heroY += s.heroDY;
  screen.place(s.heroX, s.heroY, sprites.heroBlock, platform::PlaceMode::Xor);
}

std::string attractUntilKey(platform::Platform& platform, const content::Sprites& sprites,
                            engine::GameState& s, AttractWalk& walk) {
  for (;;) {
    ++walk.frame;
    // A key ends the frame there and then: nothing moves and no time passes
    // before the menu acts on it. The frame keeps its number all the same.
    std::string key = platform.pollAwaitedKey();
    if (!key.empty()) return key;
    if (platform.playChangeWaiting()) return key;  // the menu shows it first
    platform.waitCounts(kFrameWait);
    attractMoves(platform.screen(), sprites, s, walk);
    endTitleFrame(platform, s, walk);
  }
}

}  // namespace frontend
