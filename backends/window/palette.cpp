#include "backends/window/palette.h"

#include <algorithm>
#include <cstddef>

#include "platform/colours.h"
#include "platform/screen.h"

namespace backends::window {

namespace {

constexpr int kColours = 16;

std::array<std::uint32_t, kColours> standardColours() {
  std::array<std::uint32_t, kColours> out{};
  for (int c = 0; c < kColours; ++c) out[static_cast<std::size_t>(c)] = platform::backgroundRgb(c);
  return out;
}

// How bright each colour looks on a monochrome monitor, 0..255: the PC
// colours' luma, except that the game's own four (black, light magenta,
// light cyan, white) are spread evenly, so its figures stay apart.
constexpr std::array<int, kColours> kMonochromeLevel{
    0,  19,  100, 119, 51,  70, 101, 170,  // black .. light grey
    85, 104, 185, 170, 136, 85, 236, 255,  // dark grey .. white
};

constexpr std::uint32_t scaled(std::uint32_t tint, int level) {
  const auto channel = [&](int shift) {
    const auto c = static_cast<int>((tint >> shift) & 0xFF);
    return static_cast<std::uint32_t>((c * level + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

PaletteColours monochrome(std::uint32_t tint) {
  PaletteColours p;
  for (int c = 0; c < kColours; ++c) {
    p.colours[static_cast<std::size_t>(c)] =
        scaled(tint, kMonochromeLevel[static_cast<std::size_t>(c)]);
  }
  p.pixelColours = {11, 13, 15};
  return p;
}

// The game selects the colour adapter's bright cyan, magenta and white set.
// The alternate is the adapter's other bright set, green, red and yellow:
// value for value what the same hardware showed with the other palette
// chosen, the background as the game sets it. In the order of Palette.
std::array<PaletteColours, 5> makePalettes() {
  return {
      PaletteColours{standardColours(), {11, 13, 15}},
      PaletteColours{standardColours(), {10, 12, 14}},
      monochrome(0x33FF33),  // green phosphor
      monochrome(0xFFB000),  // amber phosphor
      monochrome(0xFFFFFF),  // white phosphor
  };
}

}  // namespace

const PaletteColours& paletteColours(Palette palette) {
  static const std::array<PaletteColours, 5> palettes = makePalettes();
  const auto index = static_cast<std::size_t>(palette);
  return palettes[index < palettes.size() ? index : 0];
}

std::uint32_t palettePixelRgb(Palette palette, int value, int background) {
  const PaletteColours& p = paletteColours(palette);
  const int colour = value >= 1 && value <= 3
                         ? p.pixelColours[static_cast<std::size_t>(value - 1)]
                         : (background >= 0 && background < kColours ? background : 0);
  return p.colours[static_cast<std::size_t>(colour)];
}

std::uint32_t paletteRgb(Palette palette, std::uint32_t standardRgb) {
  if (palette == Palette::Standard) return standardRgb;
  for (int c = 0; c < kColours; ++c) {
    if (platform::backgroundRgb(c) == standardRgb)
      return paletteColours(palette).colours[static_cast<std::size_t>(c)];
  }
  return standardRgb;
}

void drawnInPalette(platform::Picture& drawn, const platform::Picture& under,
                    const platform::PictureRect& area, Palette palette) {
  if (palette == Palette::Standard || area.empty() || drawn.width != under.width ||
      drawn.rgb.size() != under.rgb.size()) {
    return;
  }
  const int x0 = std::max(0, area.x);
  const int y0 = std::max(0, area.y);
  const int x1 = std::min(drawn.width, area.x + area.w);
  const int y1 = std::min(drawn.height, area.y + area.h);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.width) +
                            static_cast<std::size_t>(x);
      if (drawn.rgb[i] != under.rgb[i]) drawn.rgb[i] = paletteRgb(palette, drawn.rgb[i]);
    }
  }
}

platform::Picture renderInPalette(const platform::Screen& screen, Palette palette) {
  if (palette == Palette::Standard) return platform::render(screen);
  if (screen.mode() != platform::ScreenMode::Graphics) {
    // The text screen's ink and paper are two of the 16 colours.
    platform::Picture picture = platform::render(screen);
    for (std::uint32_t& px : picture.rgb) px = paletteRgb(palette, px);
    return picture;
  }
  std::array<std::uint32_t, 4> shown{};
  for (int v = 0; v < 4; ++v)
    shown[static_cast<std::size_t>(v)] = palettePixelRgb(palette, v, screen.background());
  platform::Picture picture{platform::kScreenWidth, platform::kScreenHeight, {}};
  picture.rgb.reserve(screen.pixels().size());
  for (std::uint8_t value : screen.pixels()) picture.rgb.push_back(shown[value & 3]);
  return picture;
}

}  // namespace backends::window
