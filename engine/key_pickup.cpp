/*
 * Wipes the key off the screen, pays for it and, when the room's count is reached, runs the room
 * clear before returning.
 */
#include "engine/key_pickup.h"

#include "engine/hero_sprite.h"
#include "engine/room_clear.h"

#include "content/status_line.h"
#include "content/tables.h"
#include "content/tunes.h"
#include "platform/trace.h"

namespace engine {

namespace {
constexpr long kKeyPoints = 250;
}

bool keyPickup(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  // Rix stands exactly on the key: lift him, wipe the key, put him back.
  xorHero(g);
  // Exclusive-or erases the key only where it was drawn, so his position must match the key's.
  screen.place(s.heroX, s.heroY, g.sprites.keyBlock, platform::PlaceMode::Xor);
  xorHero(g);
  if (s.soundOn) g.platform.sound().playTune(content::kKeyTune);
  s.score += kKeyPoints;
  content::writeStatusScore(screen, s.score);
  s.keysTaken += 1;
  g.platform.event("keyTaken", [&](platform::TraceLine& l) {
    l.add("keysTaken", s.keysTaken).add("score", s.score);
  });
  // The count is already raised, so it includes the key just taken.
  if (s.keysTaken != content::keyCount(s.room)) return false;
  roomClear(g);
  return true;
}

}  // namespace engine
