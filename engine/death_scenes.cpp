#include "engine/death_scenes.h"

#include <algorithm>

#include "content/tunes.h"
#include "engine/hero_sprite.h"

namespace engine {

namespace {

// The 9-pixel-wide figures must fit on the screen at the right edge.
constexpr int kWideFigureMaxX = 309;
constexpr int kBuzzRepeats = 75;
constexpr int kCaughtPause = 1000;
constexpr int kLongPause = 2500;

void xorAt(Game& g, int x, const platform::BitBlock& block) {
  g.screen().place(x, g.s.heroY, block, platform::PlaceMode::Xor);
}

void caughtScene(Game& g) {
  xorHero(g);
  xorAt(g, g.s.heroX, g.sprites.negativeHeroBlock);
  platform::Sound& sound = g.platform.sound();
  sound.playTune(content::kDeathArticulation);
  // A low buzz; with the sound off the pause alone is left.
  for (int i = 0; i < kBuzzRepeats && g.s.soundOn; ++i) {
    sound.tone(75, 0.1);
    sound.tone(85, 0.1);
  }
  g.platform.waitCounts(kCaughtPause);
  xorAt(g, g.s.heroX, g.sprites.negativeHeroBlock);
}

void fallScene(Game& g) {
  GameState& s = g.s;
  if (s.soundOn) {
    g.platform.sound().tone(110, 0.5);
    g.platform.sound().tone(40, 1);
  }
  xorHero(g);
  // Rix's x itself moves in; his next start comes from the room's table.
  s.heroX = std::min(s.heroX, kWideFigureMaxX);
  xorAt(g, s.heroX, g.sprites.flatHeroBlock);
  g.platform.waitCounts(kLongPause);
  xorAt(g, s.heroX, g.sprites.flatHeroBlock);
}

void oxygenScene(Game& g) {
  xorHero(g);
  const int x = std::min(g.s.heroX, kWideFigureMaxX);
  xorAt(g, x, g.sprites.cyanHeroBlock);
  g.platform.waitCounts(kLongPause);
  xorAt(g, x, g.sprites.cyanHeroBlock);
}

}  // namespace

void showDeathScene(Game& g, DeathCause cause) {
  switch (cause) {
    case DeathCause::Robot:
    case DeathCause::Beam:
      caughtScene(g);
      return;
    case DeathCause::Fall:
      fallScene(g);
      return;
    case DeathCause::Drop:
      // Rix already fell out of the picture: only the pause is left.
      g.platform.waitCounts(kLongPause);
      return;
    case DeathCause::Oxygen:
      oxygenScene(g);
      return;
  }
}

}  // namespace engine
