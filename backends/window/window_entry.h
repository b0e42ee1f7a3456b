#pragma once

#include <csignal>
#include <memory>
#include <string>

#include "app/icon.h"
#include "backends/window/sdl_backend.h"
#include "platform/backend.h"
#include "platform/sound.h"

// What the program gets of a window, through one function that a build for
// Linux keeps in a module of its own (with SDL and X11 behind it), loaded only
// when a window is opened. Nothing here includes SDL.
namespace backends::window {

// An open window: the backend the game runs on, and what main wires to it.
class OpenedWindow {
 public:
  virtual ~OpenedWindow() = default;
  virtual platform::Backend& backend() = 0;
  // Null when no audio device could be opened (said once already).
  virtual platform::AudioOut* audio() = 0;
  // A flag set from a signal handler: once set, the next look at the
  // window's events ends the run as closing it does.
  virtual void watchInterrupt(const volatile std::sig_atomic_t* flag) = 0;
};

// Opens the window with `icon` as its desktop icon. Returns null with `error`
// set (plainly, for the player) when no window can be opened.
std::unique_ptr<OpenedWindow> openWindow(const WindowOptions& options, const app::IconImage& icon,
                                         std::string& error);
using OpenWindowFunction = decltype(&openWindow);

// The module's file, and the name its openWindow is found by.
inline constexpr char kWindowModuleFile[] = "mopster-window.so";
inline constexpr char kOpenWindowEntry[] = "mopster_open_window";

}  // namespace backends::window
