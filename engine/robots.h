#pragma once

#include "engine/game.h"

namespace engine {

// Moves the robot whose turn it is, or counts it down and fires its beam.
// Returns true when the beam got Rix.
bool robotStep(Game& g);

}  // namespace engine
