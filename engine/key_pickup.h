#pragma once

#include "engine/game.h"

namespace engine {

// Takes the key under Rix. Returns true when it was the room's last key, in
// which case the room clear (bonus box and count) has run as well.
bool keyPickup(Game& g);

}  // namespace engine
