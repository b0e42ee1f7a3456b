#pragma once

#include <SDL.h>

#include <csignal>
#include <memory>
#include <optional>

#include "backends/window/key_strip.h"
#include "backends/window/letterbox.h"
#include "backends/window/pacing.h"
#include "backends/window/sdl_audio.h"
#include "backends/window/sdl_backend.h"
#include "backends/window/sdl_gamepad.h"
#include "backends/window/sdl_keyboard.h"
#include "backends/window/sdl_window.h"
#include "backends/window/settings_keeper.h"
#include "backends/window/strip_drawing.h"
#include "backends/window/x11_errors.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/say.h"
#include "platform/screen.h"

// What the window backend holds, shared by its parts: the events
// (sdl_backend_events.cpp), the keys the window keeps (sdl_backend_keys.cpp),
// pause (sdl_backend_pause.cpp), what is drawn over the picture
// (sdl_backend_overlay.cpp), the key strip (sdl_backend_strip.cpp), and the
// Backend itself with its pacing (sdl_backend.cpp).
namespace backends::window {

// SDL itself, up for as long as the backend lives; everything made with it
// is gone before SDL_Quit. Without the X connection, SDL's video would wait
// for ever on it as it shuts down: it is left to the end of the process.
struct SdlSession {
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (displayLost()) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER);
    } else {
      SDL_Quit();
    }
  }
};

struct SdlBackend::Impl {
  SdlSession session;  // first: torn down last
  std::unique_ptr<Window> window;
  std::optional<Gamepads> gamepads;
  std::unique_ptr<SdlAudio> audio;
  KeyboardReader keyboard;
  Pacer pacer;
  bool padPresent = false;  // at the last look
  const volatile std::sig_atomic_t* interrupted = nullptr;
  platform::Say say;
  Uint64 start = SDL_GetPerformanceCounter();
  double msPerCount = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());

  SettingsKeeper kept;
  Size windowedSize;  // the window's size out of full screen
  Size startSize;

  double redrawUntilMs = 0;
  bool pauseAsked = false;
  bool paused = false;
  const platform::Screen* screen = nullptr;  // as last presented; the platform's, for the run
  bool overlaySet = false;
  bool cursorShown = false;
  app::settings::ScreenshotShape screenshotShape = app::settings::ScreenshotShape::Aspect;

  KeyStrip strip;
  StripVisibility stripVisibility;
  StripLayout stripLayout;  // as last drawn, on a picture of this size:
  Size stripPicture;
  bool stripTypeOnRelease = false;  // A went down on the strip: it types as it comes up

  double wallMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * msPerCount;
  }
  bool fullscreen() const { return window->isFullscreen(); }

  // Events (sdl_backend_events.cpp).
  void handle(const SDL_Event& e, platform::Input& input);
  void windowEvent(const SDL_Event& e);
  void checkOutside() const;
  void drain(platform::Input& input);
  void waitForEvents(platform::Input& input, int ms);

  // The window's own keys (sdl_backend_keys.cpp); true when the event was one.
  bool windowKey(const SDL_Event& e);
  void toggleFullscreen();
  void screenshot();
  platform::Picture screenshotPicture() const;

  // Pause (sdl_backend_pause.cpp).
  void holdPause();

  // What is drawn over the picture (sdl_backend_overlay.cpp).
  platform::PictureRect drawOverlay(platform::Picture& picture);
  bool overlayWanted() const;
  void wantOverlay(bool wanted);
  void showFrame();
  void redrawIfNeeded();

  // The key strip (sdl_backend_strip.cpp): true when the event was the
  // strip's to take.
  bool stripEvent(const SDL_Event& e, platform::Input& input);
  bool stripPadButton(SDL_GameControllerButton button, bool down, platform::Input& input);
  void stripPointer(float windowX, float windowY, platform::Input& input);
  void typeOnStrip(std::optional<std::size_t> key, platform::Input& input);
};

}  // namespace backends::window
