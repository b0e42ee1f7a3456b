#pragma once

#include "content/screen_rules.h"

namespace platform {
class Screen;
}

// The pieces every scene is built of, the rooms' and the shows' alike.
namespace content {

// Which ends of a platform run on to the screen's edge.
enum class Flush { None, Left, Right, Both };

// A platform from x1 to x2 with its top at y: two solid rows, the lower one
// a pixel shorter at each end but where the platform runs on to the edge.
void drawPlatform(platform::Screen& screen, int x1, int y, int x2, Flush flush = Flush::None);

// A ladder of `frames` rung boxes down from (x, top), in `colour`. Its start
// pixel is set first in `startColour`; the first rung then paints over it.
void drawLadder(platform::Screen& screen, int x, int top, int frames,
                int colour = colourOf(Meaning::Ladder),
                int startColour = colourOf(Meaning::Ladder));

}  // namespace content
