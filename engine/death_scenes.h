#pragma once

#include "engine/game.h"

namespace engine {

// The picture and sound of each way to die, ending with Rix off the screen.
void showDeathScene(Game& g, DeathCause cause);

}  // namespace engine
