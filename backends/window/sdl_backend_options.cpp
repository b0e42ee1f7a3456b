/*
 * Runs the options screen as a loop of its own over the game. holdOptions opens it on a copy of
 * the kept settings and hands events to optionsEvent until the screen closes. optionsEvent turns
 * keys, pad buttons and clicks into steps on the screen, and when a setting changes,
 * optionsChanged brings the window, sound and keyboard into line and keeps the result. Game time
 * and sound are held from the opening until the closing key or button is let go. A quit leaves the
 * loop by exception.
 */
#include <optional>

#include "backends/window/key_map.h"
#include "backends/window/options_drawing.h"
#include "backends/window/sdl_backend_impl.h"
#include "backends/window/window_keys.h"

namespace backends::window {

namespace {

// While the screen is open nothing moves: wake seldom, but often enough to see a signal.
constexpr int kOptionsWaitMs = 100;

// Goes by scancode, so the keypad steers the screen whether Num Lock is on or off.
std::optional<OptionsInput> keyInput(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8:
      return OptionsInput::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2:
      return OptionsInput::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4:
      return OptionsInput::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6:
      return OptionsInput::Right;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return OptionsInput::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE:
      return OptionsInput::Back;
    default:
      return std::nullopt;
  }
}

// Start closes the screen here, where in play it asks for a pause.
std::optional<OptionsInput> buttonInput(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return OptionsInput::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return OptionsInput::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return OptionsInput::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return OptionsInput::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return OptionsInput::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      return OptionsInput::Back;
    default:
      return std::nullopt;
  }
}

}  // namespace

// What a change on the screen does at once, before it is kept.
void SdlBackend::Impl::optionsChanged(const app::settings::Settings& before) {
  app::settings::Settings now = options->settings();
  if (now.fullscreen != fullscreen()) toggleFullscreen();
  // Read back from the window, so that a switch that did not happen is not kept as if it had.
  now.fullscreen = fullscreen();
  if (now.scaling != before.scaling) window->setScaling(now.scaling);
  if (now.palette != before.palette) window->setPalette(now.palette, screen);
  if (now.volume != before.volume && audio) audio->setVolume(now.volume);
  screenshotShape = now.screenshot;
  if (now.keys != before.keys) {
    std::vector<std::string> unknown;  // the screen binds only keys SDL names
    keyboard.setExtraKeys(resolveKeys(now.keys, unknown));
  }
  kept.keep(now);
}

// One event while the screen is open.
void SdlBackend::Impl::optionsEvent(const SDL_Event& e) {
  // A copy from before the event: optionsChanged compares with it to find what must be applied.
  const app::settings::Settings before = options->settings();
  bool changed = false;
  if (e.type == SDL_KEYDOWN) {
    const SDL_Keysym& k = e.key.keysym;
    // Tested first, so these keys work even while a line waits for a key, and never reach bindKey.
    if (isFullscreenKey(k) || isScreenshotKey(k)) {
      windowKey(e);
      // windowKey may have switched full screen behind the screen's back. With the old value left
      // in the options, the next change of any setting would make optionsChanged switch it back.
      app::settings::Settings now = options->settings();
      now.fullscreen = fullscreen();
      options->follow(now);
    } else if (isOptionsKey(k) && !options->awaitingKey()) {
      options->apply(OptionsInput::Back);
    } else if (options->awaitingKey() && k.scancode != SDL_SCANCODE_ESCAPE) {
      // Repeats are swallowed, or a key still held from choosing the line could bind itself. Esc
      // is not offered for binding: it goes on to keyInput as Back.
      if (!e.key.repeat) changed = options->bindKey(SDL_GetScancodeName(k.scancode));
    } else if (auto input = keyInput(k.scancode)) {
      changed = options->apply(*input);
    }
  } else if (auto button = gamepads ? gamepads->pressed(e) : std::nullopt) {
    if (auto input = buttonInput(*button)) changed = options->apply(*input);
  } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    if (auto at = window->pictureAt(e.button.x, e.button.y)) {
      changed =
          options->choose(optionsLineAt(*options, window->pictureWidth(), at->first, at->second));
    }
  } else if (e.type != SDL_TEXTINPUT) {  // text typed on the screen is not the game's
    windowEvent(e);
    window->handle(e);
    if (gamepads) gamepads->handle(e);
  }
  if (changed) optionsChanged(before);
  window->overlayChanged();
}

void SdlBackend::Impl::holdOptions() {
  optionsAsked = false;
  // A focus loss while the screen is open can set this again; it then stays set when the screen
  // closes.
  pauseAsked = false;
  const double openedAt = wallMs();
  if (audio) audio->hold(true);
  app::settings::Settings now = kept.settings();
  // The window's real state wins over the kept one, or the first change would switch full screen
  // unasked.
  now.fullscreen = fullscreen();
  options.emplace(now, OptionsHost::Window);
  showFrame();
  std::optional<SDL_Scancode> closingKey;
  std::optional<SDL_GameControllerButton> closingButton;
  while (!options->closed()) {
    checkOutside();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kOptionsWaitMs)) {
      if (e.type == SDL_QUIT) throw platform::QuitRequested{};
      optionsEvent(e);
      // Only the event that closed the screen is remembered. After a click both stay empty, and
      // the wait below ends at once.
      if (options->closed() && e.type == SDL_KEYDOWN) {
        closingKey = e.key.keysym.scancode;
        keyboard.dropTextOf(e.key.keysym);  // Space's blank is not the game's
      }
      if (options->closed() && gamepads) closingButton = gamepads->pressed(e);
    }
    redrawIfNeeded();
  }
  options.reset();
  showFrame();
  // The key or button that closed the screen is not the game's while it is held.
  auto held = [&] {
    // Asks for the present state instead of waiting for a release event, so with the pad pulled
    // out its button counts as let go.
    return (closingKey && SDL_GetKeyboardState(nullptr)[*closingKey]) ||
           (closingButton && gamepads && gamepads->held(*closingButton));
  };
  while (held()) {
    checkOutside();
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, kOptionsWaitMs)) continue;
    if (e.type == SDL_QUIT) throw platform::QuitRequested{};
    // Presses and text are dropped, the closing key's repeats among them; window and plugging
    // events still go through.
    if (e.type != SDL_KEYDOWN && e.type != SDL_TEXTINPUT && !(gamepads && gamepads->pressed(e))) {
      windowEvent(e);
      window->handle(e);
      if (gamepads) gamepads->handle(e);
    }
    redrawIfNeeded();
  }
  // Includes the wait for the release: opened at 5000 ms and let go at 8200 ms, the pacer is told
  // of 3200 ms.
  pacer.hold(wallMs() - openedAt);
  if (audio) audio->hold(false);
}

}  // namespace backends::window
