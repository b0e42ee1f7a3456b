#include "engine/play_game.h"

#include "engine/death_sequence.h"
#include "engine/game_state.h"
#include "engine/play_tick.h"
#include "engine/room_entry.h"
#include "platform/trace.h"

namespace engine {

GameEnd playGame(Game& g) {
  // Rooms and deaths hand over by setting the next entry path, so a game of
  // any length runs at the same stack depth.
  EntryPath path = EntryPath::Next;
  for (;;) {
    if (enterRoom(g, path) == EntryResult::ShowDue) return GameEnd::ShowDue;
    for (;;) {
      const TickResult r = playTick(g);
      if (r.kind == TickResult::Kind::Continue) {
        g.platform.endTick([&](platform::TraceLine& l) { addStateFields(l, g.s); });
        continue;
      }
      if (r.kind == TickResult::Kind::RoomCleared) {
        path = EntryPath::Next;
      } else if (r.kind == TickResult::Kind::HiddenExit) {
        path = EntryPath::Special;
      } else if (r.kind == TickResult::Kind::Escape) {
        g.platform.event("escape");
        return GameEnd::Escape;
      } else {
        if (!loseMan(g, r.cause)) return GameEnd::GameOver;
        path = EntryPath::Again;
      }
      break;
    }
  }
}

}  // namespace engine
