#pragma once

namespace platform {
class Platform;
}

namespace content {
struct Sprites;
}

// The five halftime shows after the escape. Each draws its scene on the
// escape screen, places its figures and runs a fixed number of frames; no
// key is read and nothing interrupts them.
namespace frontend {

inline constexpr int kShows = 5;

// Levels 1 to 5 have their own show; every level above 5 gets show 1.
int showForLevel(int level);

void runHalftimeShow(platform::Platform& platform, const content::Sprites& sprites, int show);

}  // namespace frontend
