#pragma once

#include "engine/devices.h"

namespace engine {

// Room 4: the invisible ladders and the credit surprise.
DeviceResult invisibleLaddersStep(Game& g);

}  // namespace engine
