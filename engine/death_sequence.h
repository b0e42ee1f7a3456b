#pragma once

#include "engine/game.h"

namespace engine {

// Shows the death scene for `cause`, runs the death sequence and takes a man.
// Returns true when men are left (the room is populated again); with none
// left the game-over box has been shown.
bool loseMan(Game& g, DeathCause cause);

// After the scene: robots and remaining keys erased, oxygen restarted, room
// 5's bars back at their start, a man taken. Returns true when men are left;
// otherwise shows the game-over box.
bool deathSequence(Game& g, DeathCause cause);

// The word the trace uses for a cause: "robot", "beam", "fall", "drop", "oxygen".
const char* causeName(DeathCause cause);

}  // namespace engine
