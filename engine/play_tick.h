#pragma once

#include "engine/game.h"

namespace engine {

// One pass through the tick: oxygen, footing, key, robot touch, room step,
// robot step, state step. A key that clears the room runs the room clear
// before this returns RoomCleared. The caller ends the tick on the platform.
TickResult playTick(Game& g);

}  // namespace engine
