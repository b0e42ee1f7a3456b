#pragma once

#include "engine/game_state.h"
#include "platform/platform.h"

namespace engine {

// Control and sound changed outside the game (the window's options screen)
// become the game's own, as the menu's C and S make them. True when either
// changed. Sound turned off silences what is playing.
bool takePlayChange(platform::Platform& platform, GameState& s);

}  // namespace engine
