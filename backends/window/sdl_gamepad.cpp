/*
 * Keeps at most one SDL game controller open and answers for that one alone. Plugging events come
 * in through handle, which opens a pad when none is in use and replaces the one that leaves.
 * Button events are matched by joystick instance ID, so other pads are ignored; a null pad_ makes
 * the queries report nothing.
 */
#include "backends/window/sdl_gamepad.h"

#include "backends/window/stick_mapping.h"

namespace backends::window {

// Must run while SDL is still up; the backend's Impl declares its session first for this reason.
Gamepads::~Gamepads() {
  close();
}

void Gamepads::close() {
  if (pad_) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  id_ = -1;
}

void Gamepads::openFirst() {
  // A pad in use is kept: a second one arriving changes nothing.
  if (pad_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // A controller that fails to open is passed over for the next. The index i only counts devices
    // present now, so the instance ID is stored for matching events.
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
      pad_ = pad;
      id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      return;
    }
  }
}

bool Gamepads::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    openFirst();
    return true;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (pad_ && event.cdevice.which == id_) {
      close();
      openFirst();  // another pad still plugged in takes over
    }
    return true;
  }
  return false;
}

platform::StickState Gamepads::read() const {
  // A pad can be detached before its removal event has been handled.
  if (!pad_ || !SDL_GameControllerGetAttached(pad_)) return {};
  auto button = [this](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(pad_, b) != 0;
  };
  PadReading r;
  r.leftX = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
  r.leftY = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
  r.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  r.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  r.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  r.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  r.south = button(SDL_CONTROLLER_BUTTON_A);
  return stickFromPad(r);
}

std::optional<SDL_GameControllerButton> Gamepads::pressed(const SDL_Event& event) const {
  if (event.type != SDL_CONTROLLERBUTTONDOWN || !pad_ || event.cbutton.which != id_) return {};
  return static_cast<SDL_GameControllerButton>(event.cbutton.button);
}

std::optional<SDL_GameControllerButton> Gamepads::released(const SDL_Event& event) const {
  if (event.type != SDL_CONTROLLERBUTTONUP || !pad_ || event.cbutton.which != id_) return {};
  return static_cast<SDL_GameControllerButton>(event.cbutton.button);
}

bool Gamepads::held(SDL_GameControllerButton button) const {
  return pad_ != nullptr && SDL_GameControllerGetButton(pad_, button) != 0;
}

}  // namespace backends::window
