#pragma once

#include "frontend/halftime_shows.h"

namespace frontend {

// Show 1: the robots fall into the gap.
void halftimeShow1(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
