#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A captured screen rectangle in the PC's stored form: a 16-bit width in bits
// (twice the width in pixels), a 16-bit height, then the rows from the top,
// each ceil(widthBits / 8) bytes, four pixels to a byte, leftmost pixel in the
// two most significant bits.
struct BitBlock {
  std::uint16_t widthBits = 0;
  std::uint16_t height = 0;
  std::vector<std::uint8_t> bytes;

  int width() const { return widthBits / 2; }
  int rowBytes() const { return (widthBits + 7) / 8; }
  // Colour 0..3 of the pixel at column x, row y of the block.
  int pixel(int x, int y) const;
  void setPixel(int x, int y, int colour);
  static BitBlock blank(int widthPixels, int heightPixels);
};

enum class PlaceMode {
  Xor,           // screen value XOR block value; placing twice restores
  InvertedCopy,  // screen value becomes 3 - block value
};

}  // namespace platform
