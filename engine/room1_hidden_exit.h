#pragma once

#include "engine/devices.h"

namespace engine {

// Room 1: the jumps at the right edge that reveal the ledge to the special room.
DeviceResult hiddenExitStep(Game& g);

}  // namespace engine
