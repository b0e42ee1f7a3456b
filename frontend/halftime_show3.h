#pragma once

#include "frontend/halftime_shows.h"

namespace frontend {

// Show 3: down the slide.
void halftimeShow3(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
