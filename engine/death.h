#pragma once

#include "engine/game.h"

namespace engine {

// Shows the death scene for `cause`, runs the death sequence and takes a man.
// Returns true when men are left (the room is populated again); with none
// left the game-over box has been shown.
bool loseMan(Game& g, DeathCause cause);

}  // namespace engine
