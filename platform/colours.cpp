#include "platform/colours.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// The 16 colours of the PC's colour adapter; 6 is the darker brown it showed.
constexpr std::array<std::uint32_t, 16> kStandardColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The cyan, magenta, white palette: the only one the game selects.
constexpr std::array<std::uint32_t, 3> kPaletteColours{0x55FFFF, 0xFF55FF, 0xFFFFFF};

}  // namespace

std::uint32_t backgroundRgb(int colour) {
  if (colour < 0 || colour > 15) return kStandardColours[0];
  return kStandardColours[static_cast<std::size_t>(colour)];
}

std::uint32_t pixelRgb(int value, int background) {
  if (value >= 1 && value <= 3) return kPaletteColours[static_cast<std::size_t>(value - 1)];
  return backgroundRgb(background);
}

}  // namespace platform
