#pragma once

#include "content/sprites.h"
#include "engine/game_state.h"
#include "platform/platform.h"

namespace engine {

// What a piece of play works with: the machine, the figures and the state.
struct Game {
  platform::Platform& platform;
  const content::Sprites& sprites;
  GameState& s;

  platform::Screen& screen() { return platform.screen(); }
};

enum class DeathCause { Robot, Beam, Fall, Drop, Oxygen };

// How one play tick ended.
struct TickResult {
  enum class Kind {
    Continue,     // the next tick follows
    Death,        // `cause` says which scene to show
    RoomCleared,  // the last key was taken and the bonus counted
    HiddenExit,   // room 1's ledge: the special room follows
    Escape,       // Esc on foot: back to the menu, no game over
  };
  Kind kind = Kind::Continue;
  DeathCause cause = DeathCause::Robot;

  static TickResult next() { return {}; }
  static TickResult death(DeathCause c) { return {Kind::Death, c}; }
  static TickResult of(Kind k) { return {k, DeathCause::Robot}; }
};

}  // namespace engine
