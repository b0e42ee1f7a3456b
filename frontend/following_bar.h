#pragma once

namespace platform {
class Screen;
}

namespace content {
struct Sprites;
}

namespace frontend {

// A bar that carries the hero across a gap, in the title's walk and in show
// 4: it keeps `lead` pixels behind him, a pixel a frame, until its stop.
struct FollowingBar {
  int x;
  int y;
  int stopX;
  int lead;
};

// The bar drawn anew at `newX` (it is drawn by exclusive-or).
void moveBar(platform::Screen& screen, const content::Sprites& sprites, FollowingBar& bar,
             int newX);

// One frame's move of the bar after a hero at `heroX` (a show's figures may stand
// between pixels).
void followHero(platform::Screen& screen, const content::Sprites& sprites, FollowingBar& bar,
                double heroX);

}  // namespace frontend
