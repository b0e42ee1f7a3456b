#pragma once

#include "engine/game.h"

namespace engine {

enum class EntryPath { Next, Special, Again };

enum class EntryResult {
  InRoom,   // the room is populated and play can start
  ShowDue,  // past room 5, or the room-start code named 6: the escape show runs
};

// Room entry from one of its three entry points.
EntryResult enterRoom(Game& g, EntryPath path);

}  // namespace engine
