/*
 * Builds the sprites on a temporary graphics screen and returns just one block.
 */
#include "content/icon_figure.h"

#include "content/sprites.h"
#include "platform/screen.h"

namespace content {

platform::BitBlock iconFigure() {
  platform::Screen screen;
  screen.enterGraphics();
  return buildSprites(screen).heroBlock;
}

}  // namespace content
