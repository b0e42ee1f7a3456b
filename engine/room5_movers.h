#pragma once

#include "engine/devices.h"

namespace engine {

// Room 5: the moving bars.
DeviceResult moversStep(Game& g);

}  // namespace engine
