#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/file_system.h"
#include "platform/quoted.h"
#include "platform/screen.h"
#include "platform/sdl/overlay.h"
#include "platform/sdl/pacing.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_errors.h"
#include "platform/settings/settings_file.h"

namespace platform::sdl {

namespace {

// SDL itself, up for as long as the backend lives; everything made with it
// is gone before SDL_Quit.
struct SdlSession {
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() { SDL_Quit(); }
};

// With no display SDL falls back to drawing off the screen, and a window
// no one can see is no window at all, unless that driver was asked for by
// name (as the tests do).
bool showsOnADisplay(const char* driver) {
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && SDL_strcasecmp(asked, driver) == 0;
}

constexpr const char* kWithoutAWindow =
    "--headless with --script runs scripted games without one (see docs/headless.md)";

std::string windowError(const std::string& why) {
  return "mopster: cannot open a window (" + why + "); " + kWithoutAWindow;
}

std::string noDisplayError() {
  return std::string(
             "mopster: the game needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY not "
             "set or not reachable); ") +
         kWithoutAWindow;
}

bool noDisplayNamed() {
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  return (x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0');
}

// The largest --scale whose window fits whole on the display.
int largestFittingScale(const SDL_Rect& usable) {
  return std::max(1, std::min(usable.w / 320, usable.h / 240));
}

Size chooseWindowSize(const WindowOptions& options) {
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (options.scale > 0) {
    if (known && options.scale > largestFittingScale(usable)) {
      const int fits = largestFittingScale(usable);
      options.say("--scale " + std::to_string(options.scale) + " does not fit the " +
                  std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                  " screen; using --scale " + std::to_string(fits));
      return windowSizeForScale(fits);
    }
    return windowSizeForScale(options.scale);
  }
  if (const auto& kept = options.settings.windowSize) {
    Size s{kept->width, kept->height};
    if (known) s = {std::min(s.w, usable.w), std::min(s.h, usable.h)};
    return s;
  }
  if (!known) return windowSizeForScale(3);
  return windowSizeForScale(scaleForDisplay(usable.w, usable.h));
}

// Longest single wait, so that the window stays responsive while idle.
constexpr int kWaitSliceMs = 10;
// How long the window is drawn again and again after a full-screen switch.
constexpr double kSettleMs = 300;
// While paused nothing moves: wake seldom, but often enough to see a signal.
constexpr int kPausedWaitMs = 100;

bool isModifier(SDL_Scancode code) {
  return (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) ||
         code == SDL_SCANCODE_CAPSLOCK || code == SDL_SCANCODE_NUMLOCKCLEAR ||
         code == SDL_SCANCODE_MODE;
}

bool isPauseKey(const SDL_Keysym& k) {
  return k.scancode == SDL_SCANCODE_PAUSE ||
         (k.scancode == SDL_SCANCODE_P && (k.mod & KMOD_CTRL) && !(k.mod & KMOD_ALT));
}

bool isFullscreenKey(const SDL_Keysym& k) {
  return (k.mod & KMOD_ALT) &&
         (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER);
}

}  // namespace

struct SdlBackend::Impl {
  SdlSession session;  // first: torn down last
  std::unique_ptr<Window> window;
  std::optional<Gamepads> gamepads;
  std::unique_ptr<SdlAudio> audio;
  KeyboardReader keyboard;
  Pacer pacer;
  bool padPresent = false;  // at the last look
  const volatile std::sig_atomic_t* interrupted = nullptr;
  Say say;
  Uint64 start = SDL_GetPerformanceCounter();
  double msPerCount = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());

  settings::Settings settings;
  std::optional<std::filesystem::path> settingsFile;
  bool saidCannotKeep = false;
  bool joystickInForce = true;
  std::optional<bool> autoJoystick;  // what control = auto chose
  bool soundInForce = true;
  Size windowedSize;  // the window's size out of full screen
  Size startSize;

  double redrawUntilMs = 0;
  bool pauseAsked = false;
  bool paused = false;
  const Screen* screen = nullptr;  // as last presented; the platform's, for the run
  bool overlaySet = false;
  bool cursorShown = false;

  double wallMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * msPerCount;
  }

  void keep() {
    if (!settingsFile) return;
    std::string error;
    if (!settings::writeSettingsFile(*settingsFile, settings, error) && !saidCannotKeep) {
      say(error + "; settings are kept for this run only");
      saidCannotKeep = true;
    }
  }

  bool fullscreen() const { return window->isFullscreen(); }

  void toggleFullscreen() {
    window->toggleFullscreen();
    settings.fullscreen = fullscreen();
    keep();
    // An X server without a window manager may clear the window after the
    // switch with no event to say so: draw it again for a little while.
    redrawUntilMs = wallMs() + kSettleMs;
  }

  void redrawIfNeeded() {
    if (wallMs() < redrawUntilMs) {
      window->redraw();
    } else {
      window->redrawIfNeeded();
    }
  }

  // What is drawn over the picture: the cursor where the game shows it (when
  // it blinks on) and the pause notice. Returns the part covered.
  PictureRect drawOverlay(Picture& picture) {
    cursorShown = screen && screen->cursorVisible() && cursorShowsAt(wallMs());
    PictureRect covered;
    if (cursorShown) covered = drawCursor(picture, {screen->cursorRow(), screen->cursorColumn()});
    if (paused) {
      const PictureRect notice = drawPausedNotice(picture);
      covered = covered.empty() ? notice : unite(covered, notice);
    }
    return covered;
  }

  // The window draws an overlay only while there is one to draw.
  void wantOverlay(bool wanted) {
    if (wanted == overlaySet) return;
    overlaySet = wanted;
    if (wanted) {
      window->setOverlay([this](Picture& picture) { return drawOverlay(picture); });
    } else {
      window->setOverlay(nullptr);
    }
  }

  // The overlay may look different now.
  void showFrame() {
    wantOverlay((screen && screen->cursorVisible()) || paused);
    if (overlaySet) window->overlayChanged();
  }

  void screenshot() {
    std::string error;
    if (!screen) return;
    if (auto file = saveScreenshot(render(*screen), screenshotFolder(), error)) {
      say("screenshot saved to " + app::utf8(*file));
    } else {
      say("no screenshot: " + error);
    }
  }

  // Keys the window keeps for itself; true when the event was one.
  bool windowKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keysym& k = e.key.keysym;
    const bool mine = isFullscreenKey(k) || isPauseKey(k) || k.scancode == SDL_SCANCODE_F12;
    if (!mine) return false;
    KeyBuffer none;
    keyboard.handle(e, none);  // so that any text it sends is dropped too
    keyboard.dropTextOf(k);
    if (e.key.repeat) return true;
    if (isFullscreenKey(k)) {
      toggleFullscreen();
    } else if (isPauseKey(k)) {
      pauseAsked = true;
    } else {
      screenshot();
    }
    return true;
  }

  void windowEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && settings.pauseOnFocusLoss)
      pauseAsked = true;
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen())
      windowedSize = {e.window.data1, e.window.data2};
  }

  void handle(const SDL_Event& e, Input& input) {
    if (e.type == SDL_QUIT) throw QuitRequested{};
    if (windowKey(e)) return;
    if (keyboard.handle(e, input.keys)) return;
    windowEvent(e);
    if (window->handle(e)) return;
    if (!gamepads) return;
    if (auto button = gamepads->pressed(e)) {
      // Back is Esc wherever the game reads keys; no other button types one.
      if (*button == SDL_CONTROLLER_BUTTON_BACK) input.keys.push(keys::ordinary(keys::kEsc));
      if (*button == SDL_CONTROLLER_BUTTON_START) pauseAsked = true;
      return;
    }
    gamepads->handle(e);
  }

  // Game time stands still until a key or a pad button has been pressed and
  // let go (so that nothing of it, not even its repeat, reaches the game); the
  // speaker holds its place.
  void holdPause() {
    pauseAsked = false;
    paused = true;
    const double pausedAt = wallMs();
    if (audio) audio->hold(true);
    showFrame();
    std::optional<SDL_Scancode> heldKey;
    std::optional<SDL_GameControllerButton> heldButton;
    for (bool waiting = true; waiting;) {
      SDL_Event e;
      checkOutside();
      if (!SDL_WaitEventTimeout(&e, kPausedWaitMs)) continue;
      if (e.type == SDL_QUIT) throw QuitRequested{};
      if (e.type == SDL_KEYDOWN && !e.key.repeat && !isModifier(e.key.keysym.scancode)) {
        if (isFullscreenKey(e.key.keysym) || e.key.keysym.scancode == SDL_SCANCODE_F12) {
          windowKey(e);
          showFrame();
        } else {
          heldKey = e.key.keysym.scancode;
        }
      } else if (e.type == SDL_KEYUP) {
        waiting = e.key.keysym.scancode != heldKey;
      } else if (auto button = gamepads ? gamepads->pressed(e) : std::nullopt) {
        heldButton = button;
      } else if (auto up = gamepads ? gamepads->released(e) : std::nullopt) {
        waiting = up != heldButton;
      } else if (e.type != SDL_TEXTINPUT) {  // text typed while paused is not the game's
        windowEvent(e);
        window->handle(e);
        if (gamepads) gamepads->handle(e);
      }
      redrawIfNeeded();
    }
    pauseAsked = false;
    paused = false;
    pacer.hold(wallMs() - pausedAt);
    if (audio) audio->hold(false);
    showFrame();
  }

  // Ctrl+C, SIGTERM or the window destroyed from outside end the run.
  void checkOutside() const {
    if (interrupted != nullptr && *interrupted != 0) throw QuitRequested{};
    if (windowLost()) {
      say("the window was closed from outside; the game ends");
      throw QuitRequested{};
    }
  }

  void drain(Input& input) {
    checkOutside();
    SDL_Event e;
    // What comes after a pause request waits for the pause.
    while (!pauseAsked && SDL_PollEvent(&e)) handle(e, input);
    if (pauseAsked) holdPause();
    // A pad owns joystick A while it is plugged in, and takes it along when
    // it leaves; without one, a script's stick stays as the script set it.
    StickState pad = gamepads ? gamepads->read() : StickState{};
    if (pad.present || padPresent) input.stick = pad;
    padPresent = pad.present;
    if (overlaySet && screen && screen->cursorVisible() && cursorShowsAt(wallMs()) != cursorShown)
      window->overlayChanged();
    redrawIfNeeded();
  }

  void waitForEvents(Input& input, int ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::max(1, ms))) handle(e, input);
    drain(input);
  }
};

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The program watches Ctrl+C itself, from its first moment.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  takeOverXErrors();
  auto impl = std::make_unique<Impl>();
  impl->say = options.say;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = noDisplayNamed() ? noDisplayError() : windowError(SDL_GetError());
    return nullptr;
  }
  if (!showsOnADisplay(SDL_GetCurrentVideoDriver())) {
    error = noDisplayError();
    return nullptr;
  }
  impl->settings = options.settings;
  impl->settingsFile = options.settingsFile;
  std::string why;
  const Size size = chooseWindowSize(options);
  impl->window = Window::create(size, options.fullscreen || options.settings.fullscreen, why,
                                options.settings.scaling);
  if (!impl->window) {
    error = windowError(why);
    return nullptr;
  }
  watchWindowLoss(impl->window->sdlWindow());
  impl->windowedSize = impl->startSize = size;
  std::vector<std::string> unknown;
  impl->keyboard.setExtraKeys(resolveKeys(options.settings.keys, unknown));
  for (const auto& name : unknown) {
    options.say((options.settingsFile ? app::utf8(*options.settingsFile) : "settings") +
                ": [keys] names no key called " + platform::quoted(name) + "; it is left out");
  }
  SDL_StartTextInput();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    impl->gamepads.emplace();
    impl->gamepads->openFirst();
  }
  impl->audio = SdlAudio::open(why);
  if (!impl->audio) impl->say("no audio device (" + why + "); playing silently");
  impl->start = SDL_GetPerformanceCounter();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() {
  // The size the player left the window at is kept for the next run.
  Impl& i = *impl_;
  if (i.windowedSize != i.startSize) {
    i.settings.windowSize = settings::WindowSize{i.windowedSize.w, i.windowedSize.h};
    i.keep();
  }
}

void SdlBackend::watchInterrupt(const volatile std::sig_atomic_t* flag) {
  impl_->interrupted = flag;
}

AudioOut* SdlBackend::audio() {
  return impl_->audio.get();
}

void SdlBackend::pump(Input& input, const GameClock&) {
  impl_->drain(input);
}

void SdlBackend::sleepUntil(Input& input, const GameClock& clock) {
  impl_->pacer.deadline(clock.gameMs, impl_->wallMs());
  impl_->drain(input);
  // Sleeps to an absolute deadline, so oversleeping one tick never carries
  // over into the next. Events wait in whole milliseconds; the last part of
  // one is slept off exactly, so that every tick lasts the same. A pause on
  // the way moves the deadline on by its length.
  auto target = [&] { return impl_->pacer.offset() + clock.gameMs; };
  for (double left = target() - impl_->wallMs(); left >= 1.0; left = target() - impl_->wallMs()) {
    impl_->waitForEvents(input, static_cast<int>(std::min(left, double{kWaitSliceMs})));
  }
  const double rest = target() - impl_->wallMs();
  if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
}

double SdlBackend::idle(Input& input, const GameClock& clock) {
  impl_->waitForEvents(input, kWaitSliceMs);
  return std::max(clock.gameMs, impl_->pacer.gameTimeAt(impl_->wallMs()));
}

void SdlBackend::present(const Screen& screen) {
  impl_->screen = &screen;
  impl_->wantOverlay(screen.cursorVisible() || impl_->paused);
  impl_->window->show(screen);
}

double SdlBackend::wallMs() const {
  return impl_->wallMs();
}

PlaySettings SdlBackend::playSettings() const {
  Impl& i = *impl_;
  switch (i.settings.control) {
    case settings::Control::Auto:
      // Decided once, at the first look: a recording's header and the game's
      // start-up then agree even if a pad arrives in between.
      if (!i.autoJoystick) i.autoJoystick = i.gamepads && i.gamepads->connected();
      i.joystickInForce = *i.autoJoystick;
      break;
    case settings::Control::Joystick:
      i.joystickInForce = true;
      break;
    case settings::Control::Keyboard:
      i.joystickInForce = false;
      break;
  }
  i.soundInForce = i.settings.soundOn;
  return PlaySettings{i.joystickInForce, i.soundInForce};
}

void SdlBackend::keepSettings(bool joystickControl, bool soundOn) {
  Impl& i = *impl_;
  // Only what the player changed is kept: pressing S leaves control = auto alone.
  const bool changed = joystickControl != i.joystickInForce || soundOn != i.soundInForce;
  if (joystickControl != i.joystickInForce) {
    i.settings.control =
        joystickControl ? settings::Control::Joystick : settings::Control::Keyboard;
  }
  i.settings.soundOn = soundOn;
  i.joystickInForce = joystickControl;
  i.soundInForce = soundOn;
  if (changed) i.keep();
}

const settings::Settings& SdlBackend::settings() const {
  return impl_->settings;
}

Picture SdlBackend::readWindow() {
  return impl_->window->readBack();
}

Window& SdlBackend::gameWindow() {
  return *impl_->window;
}

SDL_Window* SdlBackend::window() const {
  return impl_->window->sdlWindow();
}

}  // namespace platform::sdl
