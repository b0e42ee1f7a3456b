/*
 * Draws platforms and ladders as pixels that double as the map, since the rules of play read
 * meaning from a pixel's colour.
 */
#include "content/scenery.h"

#include "content/ladder_outline.h"
#include "content/screen_rules.h"
#include "platform/screen.h"

namespace content {

void drawPlatform(platform::Screen& screen, int x1, int y, int x2, Flush flush) {
  const int solid = colourOf(Meaning::Solid);
  const bool left = flush == Flush::Left || flush == Flush::Both;
  const bool right = flush == Flush::Right || flush == Flush::Both;
  screen.line(x1, y, x2, y, solid);
  // With x1 10, x2 20 and Flush::Left, this row runs from 10 to 19.
  screen.line(left ? x1 : x1 + 1, y + 1, right ? x2 : x2 - 1, y + 1, solid);
}

void drawLadder(platform::Screen& screen, int x, int top, int frames, int colour, int startColour) {
  screen.setPixel(x, top, startColour);
  screen.drawOutline(ladderOutline(frames, colour));
}

}  // namespace content
