/*
 * Draws the picture with the CPU into the window's surface and sends the touched rectangles to the
 * display. Showing, redrawing and reading back each start with prepare, which fetches the surface
 * and clears fresh_ when the surface, the box, the picture size or the smoothing has changed.
 * While fresh_ is false the whole surface is drawn again; once it is true, show draws only the
 * window areas over the changed parts.
 */
#include "backends/window/surface_presenter.h"

#include <algorithm>

namespace backends::window {

namespace {

// Both formats are 32-bit words with red, green and blue in the low 24 bits, so the scaler can
// write them directly.
bool holdsRgbWords(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_RGB888 ||
         s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Rect toSdl(const Box& b) {
  return {b.x, b.y, b.w, b.h};
}

// A box larger than the window (integer scaling with no multiple that fits)
// is drawn only where the window is.
Box withinSurface(const Box& b, const SDL_Surface* s) {
  // A box at x -10 with width 320 in a window 300 wide becomes x 0, width 300. Without an overlap
  // the size is 0, which callers test for.
  const int x0 = std::max(b.x, 0);
  const int y0 = std::max(b.y, 0);
  const int x1 = std::min(b.x + b.w, s->w);
  const int y1 = std::min(b.y + b.h, s->h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::unique_ptr<SurfacePresenter> SurfacePresenter::create(SDL_Window* window, std::string& error) {
  // The window's pixels straight from memory to the display; without this
  // SDL would put an OpenGL texture behind the surface on some systems.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window) == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SurfacePresenter>(new SurfacePresenter(window));
}

SurfacePresenter::~SurfacePresenter() {
  if (staging_) SDL_FreeSurface(staging_);
}

bool SurfacePresenter::prepare(const platform::Picture& picture) {
  // Fetched each time, because SDL replaces the surface when the window's size changes and the old
  // pointer then dangles.
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (s == nullptr) return false;
  if (s != surface_) fresh_ = false;
  surface_ = s;
  const Box box = boxForScaling(scaling_, s->w, s->h, picture.width, picture.height);
  const bool smooth = smoothsLastStep(scaling_);
  // The scaler is built for one box, picture size and smoothing, so a change of scaling mode is
  // also noticed here.
  if (!(scaler_.box() == box) || scaler_.smooth() != smooth ||
      scaler_.pictureWidth() != picture.width || scaler_.pictureHeight() != picture.height) {
    scaler_ = SharpScaler(picture.width, picture.height, box, smooth);
    fresh_ = false;
  }
  const bool needStaging = !holdsRgbWords(s);
  // The staging copy has the surface's size, so one rectangle serves as both source and
  // destination of the blit.
  if (needStaging && (!staging_ || staging_->w != s->w || staging_->h != s->h)) {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!staging_) return false;
  } else if (!needStaging && staging_) {
    SDL_FreeSurface(staging_);
    staging_ = nullptr;
  }
  return true;
}

void SurfacePresenter::drawArea(const platform::Picture& picture, const Box& wanted) {
  SDL_Surface* target = staging_ ? staging_ : surface_;
  const Box area = withinSurface(wanted, target);
  if (area.w <= 0 || area.h <= 0) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  // SDL's pitch is in bytes and the scaler's stride in pixels: 3200 bytes are 800 pixels.
  scaler_.draw(picture.rgb.data(), static_cast<std::uint32_t*>(target->pixels), target->pitch / 4,
               area);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (staging_) {
    SDL_Rect r = toSdl(area);
    // The blit converts to the window's own pixel format.
    SDL_BlitSurface(staging_, &r, surface_, &r);
  }
}

void SurfacePresenter::drawAll(const platform::Picture& picture) {
  // Clears what an earlier box left in the borders, which the scaler does not draw.
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  drawArea(picture, scaler_.box());
  fresh_ = true;
}

void SurfacePresenter::send(const std::vector<Box>& areas) {
  lastUpdate_ = areas;
  std::vector<SDL_Rect> rects;
  rects.reserve(areas.size());
  for (const Box& b : areas) rects.push_back(toSdl(b));
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SurfacePresenter::show(const platform::Picture& picture,
                            const std::vector<platform::PictureRect>& changed) {
  if (changed.empty() || !prepare(picture)) return;
  if (!fresh_) {
    redraw(picture);
    return;
  }
  std::vector<Box> areas;
  for (const platform::PictureRect& r : changed) {
    // Clipped before drawing, so the areas sent later also lie inside the window.
    Box area = withinSurface(scaler_.cover(r), surface_);
    if (area.w <= 0 || area.h <= 0) continue;
    drawArea(picture, area);
    areas.push_back(area);
  }
  if (!areas.empty()) send(areas);
}

void SurfacePresenter::redraw(const platform::Picture& picture) {
  if (!prepare(picture)) return;
  // An expose needs only the pixels sent again; a new size, a new drawing.
  if (!fresh_) drawAll(picture);
  send({Box{0, 0, surface_->w, surface_->h}});
}

Box SurfacePresenter::pictureBox() const {
  return scaler_.box();
}

platform::Picture SurfacePresenter::readBack(const platform::Picture& picture) {
  platform::Picture out;
  if (!prepare(picture)) return out;
  if (!fresh_) drawAll(picture);
  out.width = surface_->w;
  out.height = surface_->h;
  out.rgb.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  // Converting from the surface's own format makes the result independent of the display; the loop
  // below then clears the top byte, leaving 0x00RRGGBB.
  if (SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels,
                        surface_->pitch, SDL_PIXELFORMAT_ARGB8888, out.rgb.data(),
                        out.width * 4) != 0) {
    return {};
  }
  for (auto& px : out.rgb) px &= 0xFFFFFFu;
  return out;
}

}  // namespace backends::window
