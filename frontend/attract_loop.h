#pragma once

#include <string>

#include "frontend/following_bar.h"

namespace platform {
class Platform;
class Screen;
}  // namespace platform

namespace content {
struct Sprites;
}

namespace engine {
struct GameState;
}

namespace frontend {

inline constexpr int kAttractHeroStartX = 30;
inline constexpr int kAttractHeroStartY = 48;
inline constexpr int kAttractBarStartX = 131;
inline constexpr int kAttractBarY = 90;
// The bar stops against the right part of the middle floor; the hero rides
// on its middle, this far right of its x.
inline constexpr int kAttractBarStopX = 185;
inline constexpr int kAttractBarLead = 3;

// Where the title's walk stands between frames. The hero himself lives in the
// game state (heroX, heroY, heroDX, heroDY).
struct AttractWalk {
  FollowingBar bar{kAttractBarStartX, kAttractBarY, kAttractBarStopX, kAttractBarLead};
  int frame = 0;  // frames run so far
};

// The movement of one attract frame: the path rules, the bar that follows
// the hero, the hero's step.
void attractMoves(platform::Screen& screen, const content::Sprites& sprites, engine::GameState& s,
                  AttractWalk& walk);

// Runs attract frames until one polls a key, and returns that key. The frame
// that finds the key ends at once, before anything moves and without a frame
// line of its own; the next call goes on with a new frame, numbered on, from
// where the walk stopped. A change of control or sound from outside the game
// ends it the same way, with no key ("").
std::string attractUntilKey(platform::Platform& platform, const content::Sprites& sprites,
                            engine::GameState& s, AttractWalk& walk);

}  // namespace frontend
