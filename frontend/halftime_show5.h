#pragma once

#include "frontend/halftime_shows.h"

namespace frontend {

// Show 5: the press.
void halftimeShow5(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
