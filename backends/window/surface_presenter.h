#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/window/presenter.h"
#include "backends/window/sharp_scaler.h"

// The picture drawn by the CPU into the window's own surface: a tick that
// changes a few figures redraws and sends only the window rectangles over
// them. The path for machines whose GPU is missing or is itself software.
namespace backends::window {

class SurfacePresenter final : public Presenter {
 public:
  // Null, with `error` set, when the window has no surface to draw on.
  static std::unique_ptr<SurfacePresenter> create(SDL_Window* window, std::string& error);
  ~SurfacePresenter() override;

  PresentPath path() const override { return PresentPath::Surface; }
  void show(const platform::Picture& picture,
            const std::vector<platform::PictureRect>& changed) override;
  void redraw(const platform::Picture& picture) override;
  void resized() override { fresh_ = false; }
  platform::Picture readBack(const platform::Picture& picture) override;
  Box pictureBox() const override;
  std::vector<Box> lastUpdate() const override { return lastUpdate_; }

 private:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  // The window's surface, with the scaler and the staging copy fitted to
  // it; false when there is none.
  bool prepare(const platform::Picture& picture);
  void drawAll(const platform::Picture& picture);
  void drawArea(const platform::Picture& picture, const Box& area);
  void send(const std::vector<Box>& areas);

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
  // Where the scaler draws when the window's pixels are not 0xXXRRGGBB.
  SDL_Surface* staging_ = nullptr;
  SharpScaler scaler_;
  bool fresh_ = false;  // the surface holds the whole last picture
  std::vector<Box> lastUpdate_;
};

}  // namespace backends::window
