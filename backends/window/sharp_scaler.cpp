#include "backends/window/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace backends::window {

namespace {

constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

// One channel (bits `shift` up) of the blend of four pixels: `a` and `b` on
// the first row, `c` and `d` on the second; the second row weighs `down`,
// the second column `across`. Rows first, then columns, one rounding down
// at the end, as SDL's scaler does.
inline std::uint32_t blendChannel(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                  std::uint32_t d, int down, int across, int shift) {
  const std::uint32_t up = static_cast<std::uint32_t>(kWeightOne - down);
  const std::uint32_t dn = static_cast<std::uint32_t>(down);
  const std::uint32_t left = up * ((a >> shift) & 0xFF) + dn * ((c >> shift) & 0xFF);
  const std::uint32_t right = up * ((b >> shift) & 0xFF) + dn * ((d >> shift) & 0xFF);
  const std::uint32_t mixed = static_cast<std::uint32_t>(kWeightOne - across) * left +
                              static_cast<std::uint32_t>(across) * right;
  return (mixed >> (2 * kWeightBits)) << shift;
}

inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                           int down, int across) {
  return blendChannel(a, b, c, d, down, across, 0) | blendChannel(a, b, c, d, down, across, 8) |
         blendChannel(a, b, c, d, down, across, 16) | blendChannel(a, b, c, d, down, across, 24);
}

}  // namespace

SharpScaler::SharpScaler(int picW, int picH, const Box& box, bool smooth)
    : picW_(picW), picH_(picH), box_(box), smooth_(smooth) {
  if (picW <= 0 || picH <= 0 || box.w <= 0 || box.h <= 0) {
    box_ = {};
    return;
  }
  if (!smooth) {
    columns_ = nearestAxis(picW, box.w);
    rows_ = nearestAxis(picH, box.h);
    return;
  }
  const Prescale k = prescaleFor(picW, picH, box, 0);
  columns_ = axis(picW, k.x, box.w);
  rows_ = axis(picH, k.y, box.h);
}

std::vector<SharpScaler::Tap> SharpScaler::axis(int picture, int prescale, int window) {
  // Positions in 16.16 fixed point along the prescaled picture; window pixel
  // i samples at its centre, (i + 1/2) * step - 1/2, the step rounded down.
  const std::int64_t enlarged = static_cast<std::int64_t>(picture) * prescale;
  const std::int64_t step = (enlarged << 16) / window;
  const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  std::vector<Tap> taps(static_cast<std::size_t>(window));
  for (int i = 0; i < window; ++i) {
    const std::int64_t at = start + step * i;
    Tap& t = taps[static_cast<std::size_t>(i)];
    if (at < 0) {
      t = {0, 0, 0};  // before the first pixel's centre: that pixel alone
      continue;
    }
    const std::int64_t index = at >> 16;
    if (index > enlarged - 2) {
      const int last = picture - 1;  // past the last pixel's centre
      t = {last, last, 0};
      continue;
    }
    t.first = static_cast<int>(index / prescale);
    t.second = static_cast<int>((index + 1) / prescale);
    t.weight = t.first == t.second ? 0 : static_cast<int>((at >> (16 - kWeightBits)) & 0x7F);
  }
  return taps;
}

std::vector<SharpScaler::Tap> SharpScaler::nearestAxis(int picture, int window) {
  // Window pixel i shows the picture pixel under its centre.
  std::vector<Tap> taps(static_cast<std::size_t>(window));
  for (int i = 0; i < window; ++i) {
    const auto at = static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * picture /
                                     (2 * static_cast<std::int64_t>(window)));
    taps[static_cast<std::size_t>(i)] = {at, at, 0};
  }
  return taps;
}

void SharpScaler::span(const std::vector<Tap>& taps, int first, int last, int& lo, int& hi) {
  // Taps only move forwards along the window, so both ends are a search.
  auto from = std::partition_point(taps.begin(), taps.end(),
                                   [&](const Tap& t) { return t.second < first; });
  auto to =
      std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.first <= last; });
  lo = static_cast<int>(from - taps.begin());
  hi = static_cast<int>(to - taps.begin()) - 1;
}

Box SharpScaler::cover(const platform::PictureRect& rect) const {
  const int x0 = std::max(rect.x, 0);
  const int y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.w, picW_) - 1;
  const int y1 = std::min(rect.y + rect.h, picH_) - 1;
  if (columns_.empty() || x0 > x1 || y0 > y1) return {};
  int left = 0, right = 0, top = 0, bottom = 0;
  span(columns_, x0, x1, left, right);
  span(rows_, y0, y1, top, bottom);
  if (left > right || top > bottom) return {};
  return {box_.x + left, box_.y + top, right - left + 1, bottom - top + 1};
}

void SharpScaler::draw(const std::uint32_t* picture, std::uint32_t* window, int windowPitch,
                       const Box& area) const {
  const int x0 = std::max(area.x, box_.x) - box_.x;
  const int y0 = std::max(area.y, box_.y) - box_.y;
  const int x1 = std::min(area.x + area.w, box_.x + box_.w) - box_.x;
  const int y1 = std::min(area.y + area.h, box_.y + box_.h) - box_.y;
  if (x0 >= x1 || y0 >= y1) return;
  const auto rowOf = [&](int y) {
    return window + static_cast<std::ptrdiff_t>(box_.y + y) * windowPitch + box_.x;
  };
  for (int y = y0; y < y1; ++y) {
    const Tap& r = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = rowOf(y);
    // Most rows repeat the one above them: copy it.
    if (y > y0 && rows_[static_cast<std::size_t>(y - 1)] == r) {
      std::memcpy(out + x0, rowOf(y - 1) + x0, static_cast<std::size_t>(x1 - x0) * sizeof *out);
      continue;
    }
    const std::uint32_t* top = picture + static_cast<std::ptrdiff_t>(r.first) * picW_;
    const std::uint32_t* bottom = picture + static_cast<std::ptrdiff_t>(r.second) * picW_;
    for (int x = x0; x < x1; ++x) {
      const Tap& c = columns_[static_cast<std::size_t>(x)];
      if (r.weight == 0 && c.weight == 0) {
        out[x] = top[c.first];
      } else {
        out[x] = blend(top[c.first], top[c.second], bottom[c.first], bottom[c.second], r.weight,
                       c.weight);
      }
    }
  }
}

}  // namespace backends::window
