#pragma once

#include "engine/game.h"

namespace engine {

// The step of Rix's current state: reads the controls and moves him. Ends
// with Continue, a Fall or Drop death, or Escape (Esc on foot).
TickResult heroStateStep(Game& g);

}  // namespace engine
