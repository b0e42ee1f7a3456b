#include "engine/room_entry.h"

#include <string>

#include "content/layout_cursor.h"
#include "content/room_drawing.h"
#include "content/status_line.h"
#include "content/tables.h"
#include "engine/game_state.h"
#include "engine/hero_sprite.h"
#include "platform/trace.h"

namespace engine {

namespace {

constexpr int kLastRoom = 5;

// The room a start code names: "RIX" in capitals and a digit 1..6, nothing
// more and nothing less. 0 when typedCode is no such code.
int codedRoom(const std::string& code) {
  if (code.size() != 4 || code.compare(0, 3, "RIX") != 0) return 0;
  char digit = code[3];
  if (digit < '1' || digit > '6') return 0;
  return digit - '0';
}

const char* pathName(EntryPath path) {
  switch (path) {
    case EntryPath::Next:
      return "next";
    case EntryPath::Special:
      return "special";
    case EntryPath::Again:
      break;
  }
  return "again";
}

// Keys, robots and Rix go out on the room picture, all by exclusive-or; after
// a death the room is populated again this way without being redrawn.
void populate(Game& g) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  const int keys = content::keyCount(s.room);
  for (int k = 1; k <= keys; ++k) {
    content::Position key = content::keyPosition(s.room, k);
    screen.place(key.x, key.y, g.sprites.keyBlock, platform::PlaceMode::Xor);
  }
  for (int r = 1; r <= 3; ++r) {
    content::Position start = content::robotStart(s.room, r);
    s.robotX[r] = start.x;
    s.robotY[r] = start.y;
    screen.place(start.x, start.y, g.sprites.robotBlock, platform::PlaceMode::Xor);
  }
  s.heroState = HeroState::OnFoot;
  s.heroDX = 0;
  s.heroDY = 0;
  s.keysTaken = 0;
  content::Position hero = content::heroStart(s.room);
  s.heroX = hero.x;
  s.heroY = hero.y;
  xorHero(g);
  content::drawSpareMen(screen, s.lives);
  // Robot 1 moves in the first tick.
  s.robotDir[1] = 1;
  s.robotDir[2] = -1;
  s.robotDir[3] = 1;
  s.robotTurn = 0;
  screen.locate(1, 1);
}

}  // namespace

EntryResult enterRoom(Game& g, EntryPath path) {
  GameState& s = g.s;
  if (path == EntryPath::Next) {
    s.room += 1;
    if (s.room > kLastRoom) return EntryResult::ShowDue;
    const int coded = codedRoom(s.typedCode);
    if (coded == 1) {
      s.typedCode.clear();
    } else if (coded >= 2) {
      content::positionLayoutCursor(s.layoutCursor, coded, s.typedCode);
      if (coded > kLastRoom) return EntryResult::ShowDue;
      s.room = coded;
    }
    resetMovers(s);
    s.oxygen = 0;
    s.secretJumps = 0;
  }
  if (path != EntryPath::Again) {
    content::drawRoom(g.screen(), s.room, s.layoutCursor, g.sprites);
    content::writeStatusLine(g.screen(), s.room, s.score);
  }
  populate(g);
  g.platform.event("roomEntry", [&](platform::TraceLine& l) {
    l.add("room", s.room).add("path", pathName(path));
  });
  return EntryResult::InRoom;
}

}  // namespace engine
