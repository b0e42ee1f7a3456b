#pragma once

#include <SDL.h>

#include <optional>

#include "platform/input.h"

// Joystick A is the first game pad plugged in; pads may come and go while
// the game runs.
namespace backends::window {

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Takes the first pad already plugged in, if any.
  void openFirst();
  // Hot-plugging; returns true when the event was a pad arriving or leaving.
  bool handle(const SDL_Event& event);
  // Joystick A as it stands now; not present without a pad.
  platform::StickState read() const;
  bool connected() const { return pad_ != nullptr; }
  // The button of the pad in use that an event pressed or let go, if any.
  std::optional<SDL_GameControllerButton> pressed(const SDL_Event& event) const;
  std::optional<SDL_GameControllerButton> released(const SDL_Event& event) const;
  // Whether a button of the pad in use is held down now.
  bool held(SDL_GameControllerButton button) const;

 private:
  void close();

  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID id_ = -1;
};

}  // namespace backends::window
