/*
 * Moves a bar by exclusive-or: a second placement at the old x erases it, so bar.x must match what
 * is drawn.
 */
#include "frontend/following_bar.h"

#include "content/sprites.h"
#include "platform/screen.h"

namespace frontend {

void moveBar(platform::Screen& screen, const content::Sprites& sprites, FollowingBar& bar,
             int newX) {
  screen.place(bar.x, bar.y, sprites.barBlock, platform::PlaceMode::Xor);
  bar.x = newX;
  screen.place(bar.x, bar.y, sprites.barBlock, platform::PlaceMode::Xor);
}

void followHero(platform::Screen& screen, const content::Sprites& sprites, FollowingBar& bar,
                double heroX) {
  // With lead 3, a bar at 131 waits while heroX is 134 and steps to 132 at 135.
  if (bar.x < bar.stopX && bar.x + bar.lead < heroX) moveBar(screen, sprites, bar, bar.x + 1);
}

}  // namespace frontend
