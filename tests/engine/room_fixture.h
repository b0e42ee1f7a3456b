#pragma once

#include <string>

#include "content/layout.h"
#include "content/level_table.h"
#include "content/room_drawing.h"
#include "content/sprites.h"
#include "engine/game.h"
#include "engine/play_tick.h"
#include "engine/room_entry.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace engine::testing {

// A room in play on the headless platform: the sprites built, the room drawn
// and populated as the next-room step does it, and input fed tick by tick.
struct RoomFixture {
  platform::headless::HeadlessBackend backend;
  platform::Platform platform{backend};
  content::Sprites sprites;
  GameState s;
  Game g{platform, sprites, s};

  RoomFixture() {
    platform.screen().enterGraphics();
    sprites = content::buildSprites(platform.screen());
    platform.screen().clear();
    s.lives = 3;
    useLevel(1);
  }

  void useLevel(int level) {
    s.level = level;
    const auto& row = content::levelSettings(level);
    s.robotSpeed = row.robotSpeed;
    s.robotChase = row.robotChase;
    s.robotLaser = row.robotLaser;
    s.laserRange = row.laserRange;
  }

  // Enters room 1..5 by the next-room path, or the special room (6).
  void enter(int room) {
    s.layoutCursor = content::firstLayout();
    if (room == 6) {
      s.room = 6;
      enterRoom(g, EntryPath::Special);
      return;
    }
    if (room > 1) {
      std::string code;
      content::positionLayoutCursor(s.layoutCursor, room, code);
    }
    s.room = room - 1;
    enterRoom(g, EntryPath::Next);
    s.room = room;
  }

  // One tick as the play loop runs it.
  TickResult tick() {
    TickResult r = playTick(g);
    if (r.kind == TickResult::Kind::Continue) platform.endTick();
    return r;
  }
  // Runs up to n ticks; stops early at the first one that is not Continue.
  TickResult ticks(int n) {
    TickResult r;
    for (int i = 0; i < n; ++i) {
      r = tick();
      if (r.kind != TickResult::Kind::Continue) break;
    }
    return r;
  }

  void key(const std::string& k) { platform.input().keys.push(k); }
  void arrow(platform::keys::Scan scan) { key(platform::keys::extended(scan)); }
  void stick(int x, int y, bool button = false) { platform.input().stick = {true, x, y, button}; }

  int pixel(int x, int y) { return platform.screen().readPixel(x, y); }

  // Moves Rix (erase, move, draw) and leaves him standing.
  void putHero(int x, int y) {
    auto& screen = platform.screen();
    screen.place(s.heroX, s.heroY, sprites.heroBlock, platform::PlaceMode::Xor);
    s.heroX = x;
    s.heroY = y;
    s.heroState = kOnFoot;
    s.heroDX = 0;
    s.heroDY = 0;
    screen.place(s.heroX, s.heroY, sprites.heroBlock, platform::PlaceMode::Xor);
  }
};

}  // namespace engine::testing
