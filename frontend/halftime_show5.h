#pragma once

namespace platform {
class Platform;
}

namespace content {
struct Sprites;
}

namespace frontend {

// Show 5: the press.
void halftimeShow5(platform::Platform& platform, const content::Sprites& sprites);

}  // namespace frontend
