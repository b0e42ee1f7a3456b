#pragma once

namespace platform {
class Platform;
}

namespace content {
struct Sprites;
}

namespace frontend {

// Show 4: the bar ride.
void halftimeShow4(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
