#pragma once

#include "frontend/halftime_shows.h"

namespace frontend {

// Show 4: the bar ride.
void halftimeShow4(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
