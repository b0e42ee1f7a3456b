#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/bit_block.h"
#include "platform/screen.h"

// Capturing a rectangle of the screen as a block, and placing blocks.
namespace platform {

namespace {

// The game's blocks are at most 15 pixels wide; a capture of more than this
// is no figure and is refused with an empty block.
constexpr std::int64_t kMaxCaptureSide = 1024;

}  // namespace

BitBlock Screen::capture(int x1, int y1, int x2, int y2) const {
  const std::int64_t width = std::llabs(std::int64_t{x2} - x1) + 1;
  const std::int64_t height = std::llabs(std::int64_t{y2} - y1) + 1;
  if (width > kMaxCaptureSide || height > kMaxCaptureSide) return BitBlock{};
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  BitBlock block = BitBlock::blank(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < block.width(); ++x) {
      // Pixels off the screen come into the block as 0.
      block.setPixel(x, y, std::max(readPixel(left + x, top + y), 0));
    }
  }
  return block;
}

void Screen::place(int x, int y, const BitBlock& block, PlaceMode mode) {
  pen_ = {x, y};
  // Only the part of the block that falls on the screen is visited.
  const auto firstOnScreen = [](int at) { return std::max<std::int64_t>(0, -std::int64_t{at}); };
  const auto endOnScreen = [](int at, int size, int screenSize) {
    return std::min<std::int64_t>(size, std::int64_t{screenSize} - at);
  };
  const std::int64_t rowEnd = endOnScreen(y, block.height, kScreenHeight);
  const std::int64_t columnEnd = endOnScreen(x, block.width(), kScreenWidth);
  for (std::int64_t row = firstOnScreen(y); row < rowEnd; ++row) {
    for (std::int64_t column = firstOnScreen(x); column < columnEnd; ++column) {
      const int sx = static_cast<int>(x + column);
      const int sy = static_cast<int>(y + row);
      const int value = block.pixel(static_cast<int>(column), static_cast<int>(row));
      putPixel(sx, sy, mode == PlaceMode::Xor ? (readPixel(sx, sy) ^ value) : 3 - value);
    }
  }
}

}  // namespace platform
