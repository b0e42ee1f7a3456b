#include <array>

#include "engine/devices.h"
#include "engine/hero_placement.h"

namespace engine {

namespace {

struct Mover {
  int GameState::*x;
  int limit;  // moves while its x is below this
  int heroY;  // a hero standing on it
  int row;
};

constexpr std::array<Mover, 3> kMovers{{
    {&GameState::mover1X, 151, 11, 23},
    {&GameState::mover2X, 265, 84, 96},
    {&GameState::mover3X, 212, 173, 185},
}};
constexpr int kCarry = 2;
// A hero on the bar's leftmost pixels is held by it but not carried.
constexpr int kCarriedWidth = 12;

}  // namespace

// The carry adds to whatever he does himself in the tick, whatever his state.
DeviceResult moversStep(Game& g) {
  GameState& s = g.s;
  for (const Mover& m : kMovers) {
    int& x = s.*m.x;
    if (x < m.limit && s.heroY == m.heroY && s.heroX > x && s.heroX < x + kCarriedWidth) {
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
