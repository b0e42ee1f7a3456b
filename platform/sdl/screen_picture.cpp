/*
 * Converts the screen to RGB either whole, through render, or in place for just the changed
 * rectangles of a graphics screen. The caller's picture is reused between calls, so it must still
 * hold the result of the previous one.
 */
#include "platform/sdl/screen_picture.h"

#include <array>

#include "platform/colours.h"
#include "platform/screen.h"

namespace platform::sdl {

std::vector<PictureRect> updatePicture(Picture& picture, const Screen& screen) {
  const ChangedArea& changed = screen.changed();
  if (changed.empty()) return {};
  const bool graphics = screen.mode() == ScreenMode::Graphics;
  const int width = graphics ? kScreenWidth : kTextColumns * 8;
  const int height = kScreenHeight;
  if (changed.all() || !graphics || picture.width != width || picture.height != height) {
    // A text screen changes seldom and as a few lines of text: drawn whole.
    const bool sameSize = picture.width == width && picture.height == height;
    picture = render(screen);
    // At a new size the old rectangles say too little: everything has to be shown again.
    if (!sameSize) return {PictureRect{0, 0, width, height}};
    return changed.rects(width, height);
  }
  // Each of the four pixel values is looked up once here instead of once per pixel.
  std::array<std::uint32_t, 4> colours{};
  for (int v = 0; v < 4; ++v)
    colours[static_cast<std::size_t>(v)] = pixelRgb(v, screen.background());
  std::vector<PictureRect> rects = changed.rects(width, height);
  const auto& pixels = screen.pixels();
  for (const PictureRect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
      for (int x = r.x; x < r.x + r.w; ++x) {
        // The size check above makes one index fit both buffers; `& 3` keeps the lookup inside the
        // four colours.
        picture.rgb[row + static_cast<std::size_t>(x)] =
            colours[pixels[row + static_cast<std::size_t>(x)] & 3];
      }
    }
  }
  return rects;
}

}  // namespace platform::sdl
