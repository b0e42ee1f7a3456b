#pragma once

#include "engine/devices.h"

namespace engine {

// Room 2: a slide's top edge under Rix's feet starts a slide.
DeviceResult slidesStep(Game& g);

}  // namespace engine
