#pragma once

#include <optional>

#include "platform/input.h"

namespace platform {

class Screen;

// The program ends as closing the window does: thrown out of any platform
// call that looks at the outside world (window closed, Ctrl+C, the script's
// `quit` or its end). main() catches it and leaves cleanly.
struct QuitRequested {};

// What the platform knows of time when it asks its backend for something.
struct GameClock {
  double gameMs = 0;     // game time: advances only by ticks, frames, counts and sound waits
  long ticksEnded = 0;   // play ticks ended over the whole run
  long framesEnded = 0;  // title and show frames ended over the whole run
};

// Everything that comes from outside the game arrives here.
struct Input {
  KeyBuffer keys;
  StickState stick;
};

// The player's settings that change play, as a backend keeps them between
// runs. Unset: the game's own start values, which headless runs always keep.
struct PlaySettings {
  std::optional<bool> joystickControl;
  std::optional<bool> soundOn;

  bool operator==(const PlaySettings&) const = default;
};

// What the front end waits for from the player now, so that a backend can
// offer the keys that answer it (a touch key strip, a pad's key picker).
// It never changes what the game does, and no trace line records it.
enum class Awaiting {
  Play,           // a room in play: the stick, jumps, Esc
  AnyKey,         // "Press any key": one key ends the wait
  Menu,           // the title and the menu: P, S, C, V, Esc
  LevelQuestion,  // the level question: 1 to 5
  NameEntry,      // a new high score's name: letters, digits, blank, Backspace, Enter
};

// A way to show the screen and gather input: a real window, or headless.
class Backend {
 public:
  virtual ~Backend() = default;
  // Gathers what has happened (window events, script commands now due) into
  // `input` without letting game time pass.
  virtual void pump(Input& input, const GameClock& clock) = 0;
  // Lets game time pass up to `clock.gameMs`: a window sleeps, pumping events,
  // until its real time has come; headless runs the commands that fall due.
  virtual void sleepUntil(Input& input, const GameClock& clock) = 0;
  // The game waits for a key and the buffer is empty: let time pass until
  // input may have come; returns the game time reached. Headless stops a
  // script that can never deliver one.
  virtual double idle(Input& input, const GameClock& clock) = 0;
  // The game looked for a key that only a key can end its wait for, while it
  // goes on moving (the title's walk), and found none. Headless stops a script
  // that can never give one, as `idle` does.
  virtual void keyAwaited(Input& /*input*/, const GameClock& /*clock*/) {}
  virtual void present(const Screen& screen) = 0;
  // Real milliseconds since start, when there is a real clock (a window).
  virtual bool hasWallClock() const { return false; }
  virtual double wallMs() const { return 0; }
  // The settings the game starts with, and the menu's changes to them.
  virtual PlaySettings playSettings() const { return {}; }
  virtual void keepSettings(bool /*joystickControl*/, bool /*soundOn*/) {}
  // Control or sound the player changed outside the game (the window's
  // options screen), each unset when it did not change: once waiting, then
  // taken.
  virtual bool playChangeWaiting() const { return false; }
  virtual PlaySettings takePlayChange() { return {}; }
  // The front end's notice of what it waits for now.
  virtual void awaiting(Awaiting /*what*/) {}
};

}  // namespace platform
