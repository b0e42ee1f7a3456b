#include "backends/window/strip_drawing.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/colours.h"
#include "platform/font8x8.h"

namespace backends::window {

namespace {

constexpr int kCell = 8;
constexpr int kPad = 2;           // around a key's name, and around the band
constexpr int kKeyGap = 4;        // between two keys of a row
constexpr int kRowGap = 2;        // between two rows
constexpr int kMenuBoxTop = 146;  // the menu's box, which the strip stays above
constexpr int kBlack = 0;
constexpr int kCyan = 1;
constexpr int kWhite = 3;

std::uint32_t rgb(int value) {
  return platform::pixelRgb(value, kBlack);
}

int keyWidth(const StripKey& key) {
  return static_cast<int>(key.name.size()) * kCell + 2 * kPad;
}

constexpr int kKeyHeight = kCell + 2 * kPad;

void fill(platform::Picture& p, const platform::PictureRect& r, std::uint32_t colour) {
  for (int y = std::max(0, r.y); y < std::min(p.height, r.y + r.h); ++y)
    for (int x = std::max(0, r.x); x < std::min(p.width, r.x + r.w); ++x)
      p.rgb[static_cast<std::size_t>(y) * p.width + x] = colour;
}

void text(platform::Picture& p, int x, int y, std::string_view s, std::uint32_t colour) {
  for (char c : s) {
    const auto& rows = platform::glyph(static_cast<std::uint8_t>(c));
    for (int r = 0; r < kCell; ++r)
      for (int b = 0; b < kCell; ++b)
        if (rows[r] & (0x80 >> b)) fill(p, {x + b, y + r, 1, 1}, colour);
    x += kCell;
  }
}

}  // namespace

StripLayout layOutStrip(const KeyStrip& strip, int pictureWidth, int pictureHeight) {
  StripLayout layout;
  const std::vector<StripKey>& keys = strip.keys();
  if (keys.empty()) return layout;
  const int rows = strip.rows();
  std::vector<int> rowWidth(static_cast<std::size_t>(rows), -kKeyGap);
  for (const StripKey& k : keys) rowWidth[static_cast<std::size_t>(k.row)] += keyWidth(k) + kKeyGap;
  const int width = *std::max_element(rowWidth.begin(), rowWidth.end()) + 2 * kPad;
  const int height = rows * (kKeyHeight + kRowGap) - kRowGap + 2 * kPad;

  // Out of the way of what the wait shows: the prompt at the bottom left of
  // the instructions, the status line at the bottom of a room, the menu's
  // box at the bottom of the title or the last picture.
  int x = (pictureWidth - width) / 2;
  int y = pictureHeight - height;
  switch (strip.what()) {
    case platform::Awaiting::AnyKey:
      x = pictureWidth - width;
      break;
    case platform::Awaiting::Play:
      x = pictureWidth - width;
      y = 0;
      break;
    case platform::Awaiting::Menu:
      y = std::min(pictureHeight, kMenuBoxTop) - height - kPad;
      break;
    case platform::Awaiting::LevelQuestion:
    case platform::Awaiting::NameEntry:
      break;
  }
  layout.area = {x, std::max(0, y), width, height};

  std::vector<int> rowX(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r)
    rowX[static_cast<std::size_t>(r)] =
        layout.area.x + kPad + (width - 2 * kPad - rowWidth[static_cast<std::size_t>(r)]) / 2;
  for (const StripKey& k : keys) {
    int& at = rowX[static_cast<std::size_t>(k.row)];
    layout.keys.push_back(
        {at, layout.area.y + kPad + k.row * (kKeyHeight + kRowGap), keyWidth(k), kKeyHeight});
    at += keyWidth(k) + kKeyGap;
  }
  return layout;
}

platform::PictureRect drawStrip(platform::Picture& picture, const KeyStrip& strip,
                                const StripLayout& layout) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) ||
      layout.keys.size() != strip.keys().size())
    return {};
  fill(picture, layout.area, rgb(kBlack));
  // In play the pad plays: no key is selected for it.
  const bool selecting = strip.what() != platform::Awaiting::Play;
  for (std::size_t i = 0; i < layout.keys.size(); ++i) {
    const platform::PictureRect& r = layout.keys[i];
    fill(picture, r, rgb(selecting && i == strip.selected() ? kWhite : kCyan));
    text(picture, r.x + kPad, r.y + kPad, strip.keys()[i].name, rgb(kBlack));
  }
  return layout.area;
}

std::optional<std::size_t> stripKeyAt(const StripLayout& layout, int x, int y) {
  for (std::size_t i = 0; i < layout.keys.size(); ++i) {
    const platform::PictureRect& r = layout.keys[i];
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return i;
  }
  return std::nullopt;
}

}  // namespace backends::window
