#pragma once

#include <array>
#include <cstdint>

namespace platform {

// 8x8 glyph of a PC character: row 0 first, bit 7 the leftmost pixel.
const std::array<std::uint8_t, 8>& glyph(std::uint8_t character);

}  // namespace platform
