#pragma once

#include <SDL.h>

#include <memory>

#include "backends/window/presenter.h"

// The picture handed to the GPU: the changed rows go into a texture at the
// picture's own size, which the GPU blows up with sharp edges to whole
// multiples and then fits smoothly into the 4:3 box, black bars around it.
// The CPU does no scaling. The path for machines with a real GPU.
namespace backends::window {

class TexturePresenter final : public Presenter {
 public:
  // Null when no renderer can be made for the window, or when
  // `acceptSoftware` is false and the only one draws on the CPU anyway
  // (SDL's software renderer, or OpenGL through llvmpipe, softpipe or swrast).
  static std::unique_ptr<TexturePresenter> create(SDL_Window* window, bool acceptSoftware);
  ~TexturePresenter() override;

  PresentPath path() const override { return PresentPath::Texture; }
  void show(const platform::Picture& picture,
            const std::vector<platform::PictureRect>& changed) override;
  void redraw(const platform::Picture& picture) override;
  void resized() override {}
  void lostTextures() override;
  platform::Picture readBack(const platform::Picture& picture) override;
  Box pictureBox() const override;
  std::vector<Box> lastUpdate() const override;

 private:
  TexturePresenter(SDL_Renderer* renderer, int maxTexture);
  // Puts rows `top` .. `top + rows - 1` of the picture into the texture.
  bool upload(const platform::Picture& picture, int top, int rows);
  void draw();

  SDL_Renderer* renderer_;
  int maxTexture_;
  bool targetsWork_;
  SDL_Texture* source_ = nullptr;    // the picture at its own size
  SDL_Texture* enlarged_ = nullptr;  // the picture at whole multiples
  int sourceW_ = 0;
  int sourceH_ = 0;
  int enlargedW_ = 0;
  int enlargedH_ = 0;
  bool complete_ = false;  // the texture holds the whole last picture
};

// Whether the renderer draws on the CPU, whatever it calls itself.
bool rendersInSoftware(SDL_Renderer* renderer);

}  // namespace backends::window
