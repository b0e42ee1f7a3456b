/*
 * Holds the settings in force beside the copy the writer last accepted, and hands both to the
 * writer on a save so it can tell what changed. The play settings are worked out from the chosen
 * control and the first look for a pad, then cached as the values in force. Later changes are
 * compared with that cache, so playSettings belongs before keepPlaySettings and changeFrom.
 */
#include "backends/window/settings_keeper.h"

#include <string>
#include <utility>

namespace backends::window {

// inFile_ copies the member, not the parameter, which has been moved from by then; this relies on
// settings_ being declared first.
SettingsKeeper::SettingsKeeper(app::settings::Settings settings, Writer writer, platform::Say say)
    : settings_(std::move(settings)),
      inFile_(settings_),
      write_(std::move(writer)),
      say_(std::move(say)) {}

void SettingsKeeper::save() {
  if (!write_) return;
  std::string error;
  // After a failure inFile_ stays as it was, so the next save offers the unwritten change again.
  if (write_(inFile_, settings_, error)) {
    inFile_ = settings_;
  } else if (!saidCannotKeep_) {
    say_(error + "; settings are kept for this run only");
    saidCannotKeep_ = true;
  }
}

std::optional<bool> SettingsKeeper::joystickFor(app::settings::Control control) const {
  switch (control) {
    case app::settings::Control::Auto:
      return autoJoystick_;
    case app::settings::Control::Joystick:
      // With no pad at the start the stick would read as pushed left and Rix
      // walk off by himself: the keyboard steers until the player presses C.
      return !noPadForJoystick_;
    case app::settings::Control::Keyboard:
      return false;
  }
  return std::nullopt;
}

platform::PlaySettings SettingsKeeper::playSettings(const std::function<bool()>& padConnected) {
  // Decided once, at the first look: a recording's header and the game's
  // start-up then agree even if a pad arrives in between.
  if (settings_.control == app::settings::Control::Auto && !autoJoystick_)
    autoJoystick_ = padConnected();
  // The look is used up whatever the control is: switching from auto to joystick later neither
  // checks for a pad nor says anything.
  if (!firstLookDone_) {
    firstLookDone_ = true;
    if (settings_.control == app::settings::Control::Joystick && !padConnected()) {
      noPadForJoystick_ = true;
      say_("control = joystick, but no game pad is plugged in; playing with the keyboard");
    }
  }
  // Never empty for auto here, since autoJoystick_ was filled above.
  joystickInForce_ = *joystickFor(settings_.control);
  soundInForce_ = settings_.soundOn;
  return platform::PlaySettings{joystickInForce_, soundInForce_};
}

void SettingsKeeper::keepPlaySettings(bool joystickControl, bool soundOn) {
  // Worked out before the values in force are overwritten below.
  const bool changed = joystickControl != joystickInForce_ || soundOn != soundInForce_;
  if (joystickControl != joystickInForce_) {
    // Left set, this would make joystickFor go on answering keyboard after the player chose the
    // joystick.
    noPadForJoystick_ = false;
    settings_.control =
        joystickControl ? app::settings::Control::Joystick : app::settings::Control::Keyboard;
  }
  settings_.soundOn = soundOn;
  joystickInForce_ = joystickControl;
  soundInForce_ = soundOn;
  if (changed) save();
}

void SettingsKeeper::keepFullscreen(bool fullscreen) {
  settings_.fullscreen = fullscreen;
  save();
}

void SettingsKeeper::keepWindowSize(Size size) {
  settings_.windowSize = app::settings::WindowSize{size.w, size.h};
  save();
}

void SettingsKeeper::keep(const app::settings::Settings& settings) {
  if (settings == settings_) return;
  // A change of sound alone leaves the keyboard fallback in place.
  if (settings.control != settings_.control) noPadForJoystick_ = false;
  settings_ = settings;
  soundInForce_ = settings_.soundOn;
  // Auto chosen before any look for it gives nothing: the control in force then stays until
  // playSettings decides.
  if (const auto joystick = joystickFor(settings_.control)) joystickInForce_ = *joystick;
  save();
}

platform::PlaySettings SettingsKeeper::changeFrom(const platform::PlaySettings& gameHas) const {
  const platform::PlaySettings now = inForce();
  platform::PlaySettings change;
  // With joystick and no sound in force, a game that has joystick and sound gets only soundOn =
  // false.
  if (now.joystickControl != gameHas.joystickControl) change.joystickControl = now.joystickControl;
  if (now.soundOn != gameHas.soundOn) change.soundOn = now.soundOn;
  return change;
}

}  // namespace backends::window
