#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

// The parts of the picture that changed since it was last presented, kept in
// 8x8 cells (a character cell of either screen), so that a window redraws a
// few small rectangles instead of the whole picture. A cell marked too many
// is harmless; a changed pixel outside every marked cell is a fault.
namespace platform {

// A rectangle of picture pixels: x, y its top left, w x h its size.
struct PictureRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PictureRect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
};

class ChangedArea {
 public:
  static constexpr int kCell = 8;
  static constexpr int kColumns = 80;  // the 640-pixel-wide text picture
  static constexpr int kRows = 25;

  ChangedArea() { markAll(); }

  // A pixel of the picture; outside it nothing is marked.
  void markPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kColumns * kCell || y >= kRows * kCell) return;
    cells_[static_cast<std::size_t>(y / kCell)].set(static_cast<std::size_t>(x / kCell));
    empty_ = false;
  }
  // The cells of pixel row y whose bits are set in `cells` (bit n: the cell
  // of columns 8n..8n+7, for the first 64 cells).
  void markCells(int y, std::uint64_t cells) {
    if (cells == 0 || y < 0 || y >= kRows * kCell) return;
    cells_[static_cast<std::size_t>(y / kCell)] |= std::bitset<kColumns>(cells);
    empty_ = false;
  }
  // Every pixel: the picture changed as a whole (its mode, size or colours).
  void markAll() {
    all_ = true;
    empty_ = false;
  }
  void clear();

  bool all() const { return all_; }
  bool empty() const { return empty_; }
  // Rectangles covering every marked cell, clipped to a picture of
  // `width` x `height`; the whole picture when all() is set.
  std::vector<PictureRect> rects(int width, int height) const;

 private:
  std::array<std::bitset<kColumns>, kRows> cells_{};
  bool all_ = false;
  bool empty_ = true;
};

// The smallest rectangle holding both.
PictureRect unite(const PictureRect& a, const PictureRect& b);

}  // namespace platform
