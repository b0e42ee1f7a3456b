#pragma once

#include "engine/devices.h"

namespace engine {

// Room 3: the elevators in their shafts.
DeviceResult elevatorsStep(Game& g);

}  // namespace engine
