/*
 * Reads, writes and creates blocks of 2-bit pixels packed four to a byte; reading and writing find
 * a pixel by the same index and shift, so the two must change together.
 */
#include "platform/bit_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/screen.h"

namespace platform {

namespace {

// x = 5 lies in byte 1 at shift 4; x must not be negative, which the callers test first.
int shiftOf(int x) {
  return 6 - 2 * (x % 4);
}

}  // namespace

int BitBlock::pixel(int x, int y) const {
  if (x < 0 || x >= width() || y < 0 || y >= height) return 0;
  const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes()) +
                            static_cast<std::size_t>(x / 4);
  // The public sizes may promise more bytes than the vector holds.
  if (index >= bytes.size()) return 0;
  return (bytes[index] >> shiftOf(x)) & 3;
}

void BitBlock::setPixel(int x, int y, int colour) {
  if (colour < 0 || colour > 3) return;
  if (x < 0 || x >= width() || y < 0 || y >= height) return;
  const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes()) +
                            static_cast<std::size_t>(x / 4);
  if (index >= bytes.size()) return;
  const int shift = shiftOf(x);
  bytes[index] = static_cast<std::uint8_t>((bytes[index] & ~(3 << shift)) | (colour << shift));
}

BitBlock BitBlock::blank(int widthPixels, int heightPixels) {
  BitBlock block;
  // Capping at 32767 keeps the doubled width, at most 65534, inside 16 bits.
  block.widthBits = static_cast<std::uint16_t>(2 * std::clamp(widthPixels, 0, 32767));
  block.height = static_cast<std::uint16_t>(std::clamp(heightPixels, 0, 65535));
  block.bytes.assign(static_cast<std::size_t>(block.rowBytes()) * block.height, 0);
  return block;
}

}  // namespace platform
