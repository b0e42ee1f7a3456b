#pragma once

namespace platform {
class Platform;
}

namespace content {
struct Sprites;
}

namespace frontend {

// Show 3: down the slide.
void halftimeShow3(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
