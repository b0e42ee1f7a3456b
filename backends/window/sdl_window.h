#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/window/letterbox.h"
#include "backends/window/palette.h"
#include "backends/window/presenter.h"
#include "backends/window/scaling_mode.h"
#include "platform/changed_area.h"
#include "platform/picture.h"

namespace platform {
class Screen;
}

// The game's window: the picture blown up with sharp edges to whole
// multiples, then smoothly fitted into a 4:3 box, black bars around it.
// It is drawn by the CPU into the window's own pixels, or by the GPU when
// there is a real one (see Presenter).
namespace backends::window {

// Something drawn over the picture as the window shows it, never into the
// game's screen (a PAUSED notice, a text cursor): it draws onto `picture`
// (320x200 or 640x200, 0xRRGGBB) and returns the part it covered.
using Overlay = std::function<platform::PictureRect(platform::Picture& picture)>;

class Window {
 public:
  // Null, with `error` set to SDL's reason, when no window can be made.
  // MOPSTER_PRESENTER=surface or =texture picks the way of drawing (for
  // tests and benchmarks); otherwise the machine decides.
  static std::unique_ptr<Window> create(Size size, bool fullscreen, std::string& error,
                                        Scaling scaling = Scaling::Sharp);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Shows the screen as it is now, drawing again only what changed since its
  // changed area was last cleared. The window appears with its first picture.
  void show(const platform::Screen& screen);
  // Draws the last picture again (after the window was exposed or resized).
  void redraw();
  void toggleFullscreen();
  void setFullscreen(bool on);
  bool isFullscreen() const;
  // Reacts to window and renderer events; true when the event was one.
  bool handle(const SDL_Event& event);
  // Redraws if an event asked for it.
  void redrawIfNeeded();

  // Puts an overlay over the picture (null takes it away) and shows it.
  void setOverlay(Overlay overlay);
  // The overlay looks different now (a cursor blinked): show it again.
  void overlayChanged();

  // Shows the picture in `palette` from now on; `screen` (the one last
  // shown, if any) is drawn again in it at once.
  void setPalette(Palette palette, const platform::Screen* screen);
  Palette palette() const { return palette_; }
  // The picture as the window shows it before scaling (in its palette, the
  // overlay over it) and how the window scales it: what F12 saves.
  const platform::Picture& shownPicture() const { return shown(); }
  Scaling scaling() const { return presenter_->scaling(); }

  // For tests: what the window shows, read back at the drawable's size;
  // the box the picture fills; how it is drawn; the window rectangles the
  // last picture was sent in.
  platform::Picture readBack();
  Box pictureBox() const;
  PresentPath path() const { return presenter_->path(); }
  std::vector<Box> lastUpdate() const { return presenter_->lastUpdate(); }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  // Every window of the game is made here, hidden until its first picture.
  static SDL_Window* openWindow(Size size, bool fullscreen, Uint32 rendererFlags,
                                std::string& error);
  // Shows the screen's picture with the overlay over it; `changed` are the
  // picture's rectangles that differ from the last time.
  void present(std::vector<platform::PictureRect> changed, bool overlayMoved);
  const platform::Picture& shown() const { return overlay_ ? composed_ : picture_; }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  platform::Picture picture_;   // the screen's picture
  platform::Picture composed_;  // with the overlay over it
  Overlay overlay_;
  Palette palette_ = Palette::Standard;
  platform::PictureRect overlayArea_;
  bool visible_ = false;
  bool dirty_ = false;
  bool coversScreen_ = false;  // full screen done by hand
  SDL_Rect windowed_{};        // where the window was before
};

}  // namespace backends::window
