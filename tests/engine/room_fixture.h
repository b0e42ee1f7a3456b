#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "content/layout_cursor.h"
#include "content/room_drawing.h"
#include "content/sprites.h"
#include "engine/game.h"
#include "engine/game_state.h"
#include "engine/play_tick.h"
#include "engine/room_entry.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "tests/support/sound_record.h"

namespace engine_test {

using namespace engine;

using testing_support::SoundRecord;

// The headless machine, with a look at the game every time game time passes
// (the end of a tick, and every wait of a scene).
struct WatchedBackend final : platform::Backend {
  backends::headless::HeadlessBackend inner;
  std::function<void()> onTimePasses;

  void pump(platform::Input& input, const platform::GameClock& clock) override {
    inner.pump(input, clock);
  }
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override {
    inner.sleepUntil(input, clock);
    if (onTimePasses) onTimePasses();
  }
  double idle(platform::Input& input, const platform::GameClock& clock) override {
    return inner.idle(input, clock);
  }
  void present(const platform::Screen& screen) override { inner.present(screen); }
};

// A room in play on the headless platform: the sprites built, the room drawn
// and populated as the next-room step does it, and input fed tick by tick.
struct RoomFixture {
  // Declared before the platform, which may still use them while it goes.
  SoundRecord sound;
  std::ostringstream trace;
  WatchedBackend backend;
  platform::Platform platform{backend};
  content::Sprites sprites;
  GameState s;
  Game g{platform, sprites, s};

  RoomFixture() {
    platform.screen().enterGraphics();
    sprites = content::buildSprites(platform.screen());
    platform.screen().clear();
    platform.sound().setLog(&sound);
    platform.setTrace(&trace);
    s.lives = 3;
    useLevel(1);
  }

  void useLevel(int level) {
    s.level = level;
    applyLevelSettings(s);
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

  // True when the block's exact picture is on the screen at (x, y), that is
  // placed over an empty patch.
  bool shows(int x, int y, const platform::BitBlock& block) {
    for (int by = 0; by < block.height; ++by) {
      for (int bx = 0; bx < block.width(); ++bx) {
        if (pixel(x + bx, y + by) != block.pixel(bx, by)) return false;
      }
    }
    return true;
  }
  // True when every pixel of the w x h patch at (x, y) is colour 0.
  bool blank(int x, int y, int w, int h) {
    for (int py = y; py < y + h; ++py) {
      for (int px = x; px < x + w; ++px) {
        if (pixel(px, py) != 0) return false;
      }
    }
    return true;
  }

  // The trace lines of one event, {"event":"name",...}, in order.
  std::vector<std::string> events(std::string_view name) const {
    const std::string head = "{\"event\":\"" + std::string(name) + "\"";
    std::vector<std::string> found;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(head, 0) == 0) found.push_back(line);
    }
    return found;
  }

  // Moves Rix (erase, move, draw) and leaves him standing.
  void putHero(int x, int y) {
    auto& screen = platform.screen();
    screen.place(s.heroX, s.heroY, sprites.heroBlock, platform::PlaceMode::Xor);
    s.heroX = x;
    s.heroY = y;
    s.heroState = HeroState::OnFoot;
    s.heroDX = 0;
    s.heroDY = 0;
    screen.place(s.heroX, s.heroY, sprites.heroBlock, platform::PlaceMode::Xor);
  }
};

}  // namespace engine_test
