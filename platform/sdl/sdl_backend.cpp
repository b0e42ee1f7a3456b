#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/sdl/pacing.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_errors.h"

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

std::string windowError(const std::string& why) {
  return "mopster: cannot open a window (" + why + "). Run with --headless to play without one.";
}

Size chooseWindowSize(const WindowOptions& options) {
  if (options.scale > 0) return windowSizeForScale(options.scale);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return windowSizeForScale(3);
  return windowSizeForScale(scaleForDisplay(usable.w, usable.h));
}

// Longest single wait, so that the window stays responsive while idle.
constexpr int kWaitSliceMs = 10;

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

  double wallMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * msPerCount;
  }

  void handle(const SDL_Event& e, Input& input) {
    if (e.type == SDL_QUIT) throw QuitRequested{};
    if (e.type == SDL_KEYDOWN && !e.key.repeat && (e.key.keysym.mod & KMOD_ALT) &&
        (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
         e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
      window->toggleFullscreen();
    }
    if (keyboard.handle(e, input.keys)) return;
    if (window->handle(e)) return;
    if (gamepads) gamepads->handle(e);
  }

  void drain(Input& input) {
    if (interrupted != nullptr && *interrupted != 0) throw QuitRequested{};
    if (windowLost()) {
      say("the window was closed from outside; the game ends");
      throw QuitRequested{};
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input);
    // A pad owns joystick A while it is plugged in, and takes it along when
    // it leaves; without one, a script's stick stays as the script set it.
    StickState pad = gamepads ? gamepads->read() : StickState{};
    if (pad.present || padPresent) input.stick = pad;
    padPresent = pad.present;
    window->redrawIfNeeded();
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
    error = windowError(SDL_GetError());
    return nullptr;
  }
  if (!showsOnADisplay(SDL_GetCurrentVideoDriver())) {
    error = windowError("no display found");
    return nullptr;
  }
  std::string why;
  impl->window = Window::create(chooseWindowSize(options), options.fullscreen, why);
  if (!impl->window) {
    error = windowError(why);
    return nullptr;
  }
  watchWindowLoss(impl->window->sdlWindow());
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
SdlBackend::~SdlBackend() = default;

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
  double target = impl_->pacer.deadline(clock.gameMs, impl_->wallMs());
  impl_->drain(input);
  // Sleeps to an absolute deadline, so oversleeping one tick never carries
  // over into the next. Events wait in whole milliseconds; the last part of
  // one is slept off exactly, so that every tick lasts the same.
  for (double left = target - impl_->wallMs(); left >= 1.0; left = target - impl_->wallMs()) {
    impl_->waitForEvents(input, static_cast<int>(std::min(left, double{kWaitSliceMs})));
  }
  const double rest = target - impl_->wallMs();
  if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
}

double SdlBackend::idle(Input& input, const GameClock& clock) {
  impl_->waitForEvents(input, kWaitSliceMs);
  return std::max(clock.gameMs, impl_->pacer.gameTimeAt(impl_->wallMs()));
}

void SdlBackend::present(const Screen& screen) {
  impl_->window->show(screen);
}

double SdlBackend::wallMs() const {
  return impl_->wallMs();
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
