/*
 * Shows the picture through an SDL renderer. Picture rows are uploaded into source_, a texture of
 * the picture's size, and draw scales that into the window, either directly or, for the smoothing
 * modes, by way of the larger texture enlarged_. complete_ says that source_ holds a whole
 * picture: until then an upload takes all rows, afterwards show sends only the band that changed.
 * Losing the textures clears it, so the next upload starts afresh.
 */
#include "backends/window/texture_presenter.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace backends::window {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

}  // namespace

// A renderer that SDL calls accelerated may still run on the CPU behind OpenGL, so the driver's
// own name is checked too. A renderer that cannot be queried counts as software; an OpenGL one
// that does not give its name counts as hardware.
bool rendersInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  const std::string name = info.name ? info.name : "";
  // A prefix test: "opengl" and "opengles2" go on to the driver check, "direct3d" stops here.
  if (name.rfind("opengl", 0) != 0) return false;
  // The renderer's context is current: ask it which rasterizer is behind it.
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const auto* said = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (said == nullptr) return false;
  const std::string rasterizer = said;
  // Names of Mesa's CPU rasterizers, searched for anywhere in the string because drivers add
  // versions and other details around them.
  for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
    if (rasterizer.find(software) != std::string::npos) return true;
  }
  return false;
}

std::unique_ptr<TexturePresenter> TexturePresenter::create(SDL_Window* window,
                                                           bool acceptSoftware) {
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated);
  // Second try without render targets; draw can do without them.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer && !acceptSoftware && rendersInSoftware(renderer)) {
    // Destroyed before giving up, so that the window is free for another way of drawing.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  // No flags lets SDL pick whatever renderer it has, its software one included.
  if (!renderer && acceptSoftware) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  int maxTexture = 0;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    // The smaller limit holds for both directions; it stays 0 when the renderer cannot be queried.
    maxTexture = std::min(info.max_texture_width, info.max_texture_height);
  }
  return std::unique_ptr<TexturePresenter>(new TexturePresenter(renderer, maxTexture));
}

TexturePresenter::TexturePresenter(SDL_Renderer* renderer, int maxTexture)
    : renderer_(renderer),
      maxTexture_(maxTexture),
      targetsWork_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

TexturePresenter::~TexturePresenter() {
  // Textures go first: SDL_DestroyRenderer frees those of its renderer, and destroying them
  // afterwards would touch freed memory.
  lostTextures();
  SDL_DestroyRenderer(renderer_);
}

void TexturePresenter::lostTextures() {
  if (source_) SDL_DestroyTexture(source_);
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  source_ = enlarged_ = nullptr;
  sourceW_ = sourceH_ = enlargedW_ = enlargedH_ = 0;
  complete_ = false;
}

bool TexturePresenter::upload(const platform::Picture& p, int top, int rows) {
  if (p.width <= 0 || p.height <= 0 ||
      p.rgb.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
    return false;
  }
  // A new picture size needs a new texture, whose pixels are undefined until written, hence
  // complete_ is cleared.
  if (!source_ || sourceW_ != p.width || sourceH_ != p.height) {
    if (source_) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                p.width, p.height);
    complete_ = false;
    if (!source_) return false;
    SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    sourceW_ = p.width;
    sourceH_ = p.height;
  }
  // A band alone would leave the other rows undefined, so the request is widened to the whole
  // picture.
  if (!complete_) {
    top = 0;
    rows = p.height;
  }
  const SDL_Rect r{0, top, p.width, rows};
  // Row 10 of a picture 320 wide starts at pixel 3200; the pitch is in bytes, here 1280.
  if (SDL_UpdateTexture(source_, &r, p.rgb.data() + static_cast<std::size_t>(top) * p.width,
                        p.width * static_cast<int>(sizeof(Uint32))) != 0) {
    return false;
  }
  complete_ = true;
  return true;
}

void TexturePresenter::show(const platform::Picture& picture,
                            const std::vector<platform::PictureRect>& changed) {
  if (changed.empty()) return;
  // One band of full rows spans all changes: rectangles over rows 10 to 17 and 50 to 57 upload
  // rows 10 to 57. These starting values leave top at or below bottom when no rectangle touches
  // the picture.
  int top = picture.height, bottom = 0;
  for (const platform::PictureRect& r : changed) {
    top = std::min(top, std::max(r.y, 0));
    bottom = std::max(bottom, std::min(r.y + r.h, picture.height));
  }
  if (top >= bottom) return;
  if (!upload(picture, top, bottom - top)) return;
  draw();
  SDL_RenderPresent(renderer_);
}

void TexturePresenter::redraw(const platform::Picture& picture) {
  // With a complete texture the picture passed in is not read; the window shows what show last
  // uploaded.
  if (!complete_) upload(picture, 0, picture.height);
  draw();
  SDL_RenderPresent(renderer_);
}

Box TexturePresenter::pictureBox() const {
  int w = 0, h = 0;
  // The output size is in pixels, which on a high-DPI display can differ from the window's size.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return boxForScaling(scaling_, w, h, sourceW_, sourceH_);
}

std::vector<Box> TexturePresenter::lastUpdate() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {Box{0, 0, w, h}};  // every present sends the whole window
}

void TexturePresenter::draw() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // After a present the back buffer's content is undefined, so each frame starts from black, which
  // also gives the borders.
  SDL_RenderClear(renderer_);
  if (!source_) return;
  Box box = pictureBox();
  if (box.w <= 0 || box.h <= 0) return;
  SDL_Rect dst{box.x, box.y, box.w, box.h};
  if (!smoothsLastStep(scaling_)) {
    // Integer and nearest: each window pixel the nearest picture pixel (the
    // source texture is always sampled nearest).
    SDL_RenderCopy(renderer_, source_, nullptr, &dst);
    return;
  }

  Prescale k = prescaleFor(sourceW_, sourceH_, box, maxTexture_);
  // Factors of 4 by 4 turn a 320x200 picture into 1280x800; only the rest of the way to the box is
  // then smoothed.
  int ew = sourceW_ * k.x, eh = sourceH_ * k.y;
  if (targetsWork_ && (enlargedW_ != ew || enlargedH_ != eh)) {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ew, eh);
    // A failed creation leaves the size at 0, so the next draw tries again.
    enlargedW_ = enlarged_ ? ew : 0;
    enlargedH_ = enlarged_ ? eh : 0;
    if (enlarged_) {
      SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
  }
  if (enlarged_ && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    // The window must be the target again before enlarged_ is copied, since a texture cannot be
    // drawn from while it is drawn into.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &dst);
  } else {
    // Without render targets: plain sharp scaling straight into the box.
    SDL_RenderCopy(renderer_, source_, nullptr, &dst);
  }
}

platform::Picture TexturePresenter::readBack(const platform::Picture& picture) {
  if (!complete_) upload(picture, 0, picture.height);
  draw();
  platform::Picture out;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  out.width = w;
  out.height = h;
  out.rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // Read before the present, while the back buffer still holds the frame just drawn. On failure
  // the result is empty, but the frame is still presented.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.rgb.data(),
                           w * static_cast<int>(sizeof(Uint32))) != 0) {
    out = {};
  }
  for (auto& px : out.rgb) px &= 0xFFFFFFu;
  SDL_RenderPresent(renderer_);
  return out;
}

}  // namespace backends::window
