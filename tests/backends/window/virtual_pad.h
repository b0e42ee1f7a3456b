/*
 * Attaches a software game controller to SDL, lets a test set its axes and buttons, and detaches
 * it on destruction. Changes reach the program at SDL's next joystick update, so pump events after
 * each one.
 */
#pragma once

#include <SDL.h>

namespace backends::window::testing {

// A pad that exists only in software, plugged in for the length of a test.
class VirtualPad {
 public:
  VirtualPad() {
    // With as many axes and buttons as SDL's controller enums hold, and no hats, the enum values
    // serve directly as indices.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) {
      joystick_ = SDL_JoystickOpen(index_);
      id_ = SDL_JoystickInstanceID(joystick_);
    }
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() { unplug(); }

  bool ok() const { return joystick_ != nullptr; }
  void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  void unplug() {
    // Makes a second call harmless, such as the destructor's after an explicit unplug.
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      // Detaching takes a device index, which can shift as devices come and go, so the pad is
      // found again by its instance id.
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  int index_ = -1;
  SDL_JoystickID id_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace backends::window::testing
