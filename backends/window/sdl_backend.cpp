/*
 * Joins the window, sound, gamepads, settings and pacing into the one object the game plays
 * through. open() builds the parts in order; without a window it fails, while without an audio
 * device it goes on silently. During play present() shows the screen, and sleepUntil() and idle()
 * take in events while holding the game to real time. The play settings the game last received are
 * remembered in `gameHas`, and a difference from those in force is a change waiting to be taken.
 */
#include "backends/window/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/file_system.h"
#include "backends/window/quiet_libraries.h"
#include "backends/window/sdl_backend_impl.h"
#include "backends/window/window_opening.h"
#include "backends/window/x11_errors.h"
#include "platform/quoted.h"

namespace backends::window {

namespace {

// Longest single wait, so that the window stays responsive while idle.
constexpr int kWaitSliceMs = 10;

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowOptions& options, std::string& error) {
  // The quieting and the hints come before SDL_Init, since SDL reads settings such as the signal
  // hint while it starts.
  quietLibraries();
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
  // SDL_Init succeeding does not prove there is a display, as SDL also has drivers that show
  // nothing; the driver it chose is checked too.
  if (!showsOnADisplay(SDL_GetCurrentVideoDriver())) {
    error = noDisplayError();
    return nullptr;
  }
  impl->kept = SettingsKeeper(options.settings, options.settingsFile, options.say);
  std::string why;
  const Size size = chooseWindowSize(options);
  impl->window = Window::create(size, options.fullscreen || options.settings.fullscreen, why,
                                options.settings.scaling);
  if (!impl->window) {
    error = windowError(why);
    return nullptr;
  }
  watchWindowLoss(impl->window->sdlWindow());
  // Both start equal, so that the destructor keeps a size only when the window's size has changed
  // since.
  impl->windowedSize = impl->startSize = size;
  impl->window->setPalette(options.settings.palette, nullptr);
  impl->screenshotShape = options.settings.screenshot;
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
  if (impl->audio) {
    impl->audio->setVolume(options.settings.volume);
  } else {
    impl->say("no audio device (" + why + "); playing silently");
  }
  // The game counts as having the settings in force from the start, so no change is waiting yet.
  impl->gameHas = impl->kept.inForce();
  impl->start = SDL_GetPerformanceCounter();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() {
  // The size the player left the window at is kept for the next run.
  if (impl_->windowedSize != impl_->startSize) impl_->kept.keepWindowSize(impl_->windowedSize);
}

// Keeps the pointer and not the value: the flag must live as long as it is watched.
void SdlBackend::watchInterrupt(const volatile std::sig_atomic_t* flag) {
  impl_->interrupted = flag;
}

// Null when no audio device could be opened; otherwise the backend still owns it.
platform::AudioOut* SdlBackend::audio() {
  return impl_->audio.get();
}

void SdlBackend::pump(platform::Input& input, const platform::GameClock&) {
  impl_->drain(input);
}

void SdlBackend::sleepUntil(platform::Input& input, const platform::GameClock& clock) {
  // Called for its effect on the offset, so the result is dropped. With offset 0, game time 1000
  // and real time 1080, the lag of 80 ms is over the limit: the offset becomes 80 and the tick is
  // due now, without a wait.
  impl_->pacer.deadline(clock.gameMs, impl_->wallMs());
  impl_->drain(input);
  // Sleeps to an absolute deadline, so oversleeping one tick never carries
  // over into the next. Events wait in whole milliseconds; the last part of
  // one is slept off exactly, so that every tick lasts the same. A pause on
  // the way moves the deadline on by its length.
  auto target = [&] { return impl_->pacer.offset() + clock.gameMs; };
  // With 25.4 ms left and no events, this waits about 10, 10 and 5 ms, and the last 0.4 ms is
  // slept below. The time left is worked out afresh each round, since a wait can end early and a
  // pause can move the offset.
  for (double left = target() - impl_->wallMs(); left >= 1.0; left = target() - impl_->wallMs()) {
    impl_->waitForEvents(input, static_cast<int>(std::min(left, double{kWaitSliceMs})));
  }
  const double rest = target() - impl_->wallMs();
  if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
}

double SdlBackend::idle(platform::Input& input, const platform::GameClock& clock) {
  impl_->waitForEvents(input, kWaitSliceMs);
  // Game time does not run backwards: when the game is ahead of the real clock, its own time is
  // returned.
  return std::max(clock.gameMs, impl_->pacer.gameTimeAt(impl_->wallMs()));
}

void SdlBackend::present(const platform::Screen& screen) {
  // The address is kept for later calls such as setPalette(), so the screen must outlive this
  // call.
  impl_->screen = &screen;
  impl_->wantOverlay(impl_->overlayWanted());
  impl_->window->show(screen);
}

double SdlBackend::wallMs() const {
  return impl_->wallMs();
}

platform::PlaySettings SdlBackend::playSettings() const {
  const Impl& i = *impl_;
  // Writes through impl_ although the method is const: asking for the settings also records that
  // the game now has them.
  impl_->gameHas = impl_->kept.playSettings([&i] { return i.padConnected(); });
  return impl_->gameHas;
}

void SdlBackend::awaiting(platform::Awaiting what) {
  impl_->strip.awaiting(what);
  impl_->showFrame();
}

void SdlBackend::keepSettings(bool joystickControl, bool soundOn) {
  impl_->kept.keepPlaySettings(joystickControl, soundOn);
  // The change came from the game itself; without this it would be handed back as one still
  // waiting.
  impl_->gameHas = impl_->kept.inForce();
}

bool SdlBackend::playChangeWaiting() const {
  return impl_->kept.inForce() != impl_->gameHas;
}

platform::PlaySettings SdlBackend::takePlayChange() {
  // The difference is taken before gameHas catches up; the other way round there would be none
  // left to report.
  const platform::PlaySettings change = impl_->kept.changeFrom(impl_->gameHas);
  impl_->gameHas = impl_->kept.inForce();
  return change;
}

const app::settings::Settings& SdlBackend::settings() const {
  return impl_->kept.settings();
}

void SdlBackend::setPalette(app::settings::Palette palette) {
  impl_->window->setPalette(palette, impl_->screen);
}

void SdlBackend::setVolume(int percent) {
  // Changes the sound being played, not the kept settings, and does nothing when playing silently.
  if (impl_->audio) impl_->audio->setVolume(percent);
}

void SdlBackend::setScreenshotShape(app::settings::ScreenshotShape shape) {
  impl_->screenshotShape = shape;
}

platform::Picture SdlBackend::readWindow() {
  return impl_->window->readBack();
}

Window& SdlBackend::gameWindow() {
  return *impl_->window;
}

SDL_Window* SdlBackend::window() const {
  return impl_->window->sdlWindow();
}

}  // namespace backends::window
