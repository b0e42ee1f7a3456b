/*
 * Keeps the window's RGB picture in step with the emulated screen: an unchanged screen costs
 * nothing, a text screen or a new size is rendered whole, and otherwise the changed rectangles
 * alone are recoloured in place.
 */
#include "backends/window/screen_picture.h"

#include <array>

#include "platform/screen.h"

namespace backends::window {

std::vector<platform::PictureRect> updatePicture(platform::Picture& picture,
                                                 const platform::Screen& screen, Palette palette) {
  const platform::ChangedArea& changed = screen.changed();
  // A new palette does not count as a change: with an empty area the picture keeps its old
  // colours.
  if (changed.empty()) return {};
  const bool graphics = screen.mode() == platform::ScreenMode::Graphics;
  const int width = graphics ? platform::kScreenWidth : platform::kTextColumns * 8;
  const int height = platform::kScreenHeight;
  if (changed.all() || !graphics || picture.width != width || picture.height != height) {
    // A text screen changes seldom and as a few lines of text: drawn whole.
    const bool sameSize = picture.width == width && picture.height == height;
    picture = renderInPalette(screen, palette);
    // The old picture had another shape, so all of the new one is reported, however small the
    // changed area.
    if (!sameSize) return {platform::PictureRect{0, 0, width, height}};
    return changed.rects(width, height);
  }
  // Looked up once per call instead of once per pixel; value 0 takes the screen's background.
  std::array<std::uint32_t, 4> colours{};
  for (int v = 0; v < 4; ++v)
    colours[static_cast<std::size_t>(v)] = palettePixelRgb(palette, v, screen.background());
  std::vector<platform::PictureRect> rects = changed.rects(width, height);
  const auto& pixels = screen.pixels();
  for (const platform::PictureRect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * platform::kScreenWidth;
      for (int x = r.x; x < r.x + r.w; ++x) {
        picture.rgb[row + static_cast<std::size_t>(x)] =
            colours[pixels[row + static_cast<std::size_t>(x)] & 3];
      }
    }
  }
  return rects;
}

}  // namespace backends::window
