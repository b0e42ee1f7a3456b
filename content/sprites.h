#pragma once

#include "platform/bit_block.h"

namespace platform {
class Screen;
}

namespace content {

// The seven bit blocks of the game, built once at start-up.
struct Sprites {
  platform::BitBlock heroBlock;
  platform::BitBlock robotBlock;
  platform::BitBlock keyBlock;
  platform::BitBlock flatHeroBlock;
  platform::BitBlock negativeHeroBlock;
  platform::BitBlock barBlock;
  platform::BitBlock cyanHeroBlock;
};

// Builds them on the graphics screen in the start-up order: for each sprite
// string, a set pixel at (1,1), the string, a capture, a clear; the negative
// hero by an inverted-copy placement. The last figure is left on the screen.
Sprites buildSprites(platform::Screen& screen);

}  // namespace content
