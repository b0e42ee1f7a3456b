/*
 * Turns the marked cells into a short list of rectangles to redraw. Each row of cells is cut into
 * runs, runs that line up with the row above extend its rectangles, and the result is clipped to
 * the picture. The empty and all flags settle the answer before any cell is looked at.
 */
#include "platform/changed_area.h"

#include <algorithm>

namespace platform {

void ChangedArea::clear() {
  for (auto& row : cells_) row.reset();
  all_ = false;
  empty_ = true;
}

std::vector<PictureRect> ChangedArea::rects(int width, int height) const {
  std::vector<PictureRect> out;
  if (width <= 0 || height <= 0 || empty_) return out;
  if (all_) {
    out.push_back({0, 0, width, height});
    return out;
  }
  // Runs of marked cells along each row; a run that repeats the one just
  // above it grows that rectangle downwards instead of starting a new one.
  struct Run {
    int first;
    int last;
    // An index, because growing `out` can move its rectangles.
    std::size_t rect;
  };
  std::vector<Run> above;
  std::vector<Run> here;
  for (int row = 0; row < kRows && row * kCell < height; ++row) {
    here.clear();
    const auto& cells = cells_[static_cast<std::size_t>(row)];
    for (int c = 0; c < kColumns; ++c) {
      if (!cells.test(static_cast<std::size_t>(c))) continue;
      int last = c;
      while (last + 1 < kColumns && cells.test(static_cast<std::size_t>(last) + 1)) ++last;
      // Both ends must match: cells 2 to 4 below cells 2 to 4 make one 24x16 rectangle, but cells
      // 2 to 5 start a new one.
      auto same = std::find_if(above.begin(), above.end(),
                               [&](const Run& r) { return r.first == c && r.last == last; });
      if (same != above.end()) {
        out[same->rect].h += kCell;
        here.push_back({c, last, same->rect});
      } else {
        out.push_back({c * kCell, row * kCell, (last - c + 1) * kCell, kCell});
        here.push_back({c, last, out.size() - 1});
      }
      c = last;
    }
    // A row with no marks leaves `above` empty, so runs do not join across a gap.
    std::swap(above, here);
  }
  std::vector<PictureRect> clipped;
  for (PictureRect r : out) {
    r.w = std::min(r.w, width - r.x);
    r.h = std::min(r.h, height - r.y);
    if (!r.empty()) clipped.push_back(r);
  }
  return clipped;
}

PictureRect unite(const PictureRect& a, const PictureRect& b) {
  // The position of an empty rectangle must not stretch the result.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x);
  const int y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w);
  const int y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
