#include "engine/room5_movers.h"

#include <array>

#include "content/movers.h"
#include "engine/hero_sprite.h"

namespace engine {

namespace {

struct Mover {
  int GameState::*x;
  int limit;  // moves while its x is below this
  int row;
};

constexpr std::array<Mover, 3> kMovers{{
    {&GameState::mover1X, 151, content::kMoverBars[0].row},
    {&GameState::mover2X, 265, content::kMoverBars[1].row},
    {&GameState::mover3X, 212, content::kMoverBars[2].row},
}};
constexpr int kCarry = 2;
// Rix stands on a bar with his top-left this far above its row.
constexpr int kStandingAbove = 12;
// A hero on the bar's leftmost pixels is held by it but not carried.
constexpr int kCarriedWidth = 12;

}  // namespace

// The carry adds to whatever he does himself in the tick, whatever his state.
DeviceResult moversStep(Game& g) {
  GameState& s = g.s;
  for (const Mover& m : kMovers) {
    int& x = s.*m.x;
    if (x < m.limit && s.heroY == m.row - kStandingAbove && s.heroX > x &&
        s.heroX < x + kCarriedWidth) {
      platform::Screen& screen = g.screen();
      xorHero(g);
      screen.place(x, m.row, g.sprites.barBlock, platform::PlaceMode::Xor);
      x += kCarry;
      s.heroX += kCarry;
      xorHero(g);
      screen.place(x, m.row, g.sprites.barBlock, platform::PlaceMode::Xor);
      break;
    }
  }
  return DeviceResult::ToRobots;
}

}  // namespace engine
