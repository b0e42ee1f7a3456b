#pragma once

#include "frontend/halftime_shows.h"

namespace frontend {

// Show 2: the robots crash at the foot of the ladder.
void halftimeShow2(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
