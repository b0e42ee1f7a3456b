#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/picture.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/scaling_mode.h"

// The game's window: the picture blown up with sharp edges to whole
// multiples, then smoothly fitted into a 4:3 box, black bars around it.
namespace platform::sdl {

class Window {
 public:
  // Null, with `error` set to SDL's reason, when no window can be made.
  static std::unique_ptr<Window> create(Size size, bool fullscreen, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Shows a new picture.
  void show(const Picture& picture);
  // Draws the last picture again (after the window was exposed or resized).
  void redraw();
  void toggleFullscreen();
  void setFullscreen(bool on);
  bool isFullscreen() const;
  void setScaling(Scaling scaling) {
    scaling_ = scaling;
    dirty_ = true;
  }
  // Reacts to window and renderer events; true when the event was one.
  bool handle(const SDL_Event& event);
  // Redraws if an event asked for it.
  void redrawIfNeeded();

  // What the window shows, read back from the renderer, and the box the
  // picture fills; for tests.
  Picture readBack();
  Box pictureBox() const;
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  void draw();
  bool makeSourceTexture(int width, int height);
  void upload();
  void destroyTextures();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;    // the picture at its own size
  SDL_Texture* enlarged_ = nullptr;  // the picture at whole multiples
  int sourceW_ = 0;
  int sourceH_ = 0;
  int enlargedW_ = 0;
  int enlargedH_ = 0;
  int maxTexture_ = 0;
  bool targetsWork_ = false;
  bool dirty_ = false;
  Scaling scaling_ = Scaling::Sharp;
  bool coversScreen_ = false;  // full screen done by hand
  SDL_Rect windowed_{};        // where the window was before
  Picture picture_;
};

}  // namespace platform::sdl
