/*
 * Paints the options box straight into a picture's RGB pixels and maps a point in that picture
 * back to a line. Both directions share the same layout constants, so a change to the line spacing
 * or the first line's place moves the drawing and the hit areas together. Horizontal positions are
 * in 320-wide units and are scaled by Pen, while vertical ones are picture rows as they stand. The
 * state shown is read from OptionsScreen and never changed here.
 */
#include "backends/window/options_drawing.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colours.h"
#include "platform/font8x8.h"
#include "platform/screen.h"

namespace backends::window {

namespace {

constexpr int kCell = 8;
// In the game's 320-wide pixels.
constexpr int kBoxLeft = 8;
constexpr int kBoxRight = 311;
constexpr int kBoxTop = 2;
constexpr int kTitleY = 6;
constexpr int kFirstLineY = 20;
constexpr int kLabelX = 16;
constexpr int kValueX = 184;
constexpr int kTextRight = 304;

// The game's four colours, as its palette shows them.
const std::uint32_t kBlack = platform::pixelRgb(0, 0);
const std::uint32_t kCyan = platform::pixelRgb(1, 0);
const std::uint32_t kMagenta = platform::pixelRgb(2, 0);
const std::uint32_t kWhite = platform::pixelRgb(3, 0);

// Draws in 320-wide coordinates onto a picture `sx` times as wide.
struct Pen {
  platform::Picture& p;
  int sx = 1;

  // Both corners are included, and the area is clipped to the picture. With `sx` 2, column 10
  // covers pixels 20 and 21, hence the added sx - 1.
  void fill(int x1, int y1, int x2, int y2, std::uint32_t rgb) const {
    const int left = std::max(0, x1 * sx);
    const int right = std::min(p.width - 1, x2 * sx + sx - 1);
    for (int y = std::max(0, y1); y <= std::min(p.height - 1, y2); ++y)
      for (int x = left; x <= right; ++x)
        p.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
              static_cast<std::size_t>(x)] = rgb;
  }

  // At most up to `right`; what does not fit is left off.
  void text(int x, int y, std::string_view s, std::uint32_t rgb, int right = kTextRight) const {
    for (char c : s) {
      if (x + kCell - 1 > right) return;
      const auto& rows = platform::glyph(static_cast<std::uint8_t>(c));
      for (int r = 0; r < kCell; ++r)
        for (int b = 0; b < kCell; ++b)
          if (rows[static_cast<std::size_t>(r)] & (0x80 >> b))
            fill(x + b, y + r, x + b, y + r, rgb);
      x += kCell;
    }
  }
};

int lineY(int line) {
  return kFirstLineY + line * kCell;
}

// Leaves room under the lines for the help text and a margin: 18 lines give 20 + 144 + 24 + 4 =
// 192, which needs a picture at least 193 high.
int boxBottom(const OptionsScreen& options) {
  return lineY(static_cast<int>(options.lines().size())) + 3 * kCell + 4;
}

std::string helpText(const OptionsScreen& options) {
  // The message comes first because a refused key leaves the wait on, and the prompt would
  // otherwise hide the reason.
  if (!options.message().empty()) return options.message();
  if (options.awaitingKey()) return "Press a key to bind, Esc: keep";
  return "Arrows, Enter: change  Esc: back";
}

}  // namespace

platform::PictureRect drawOptions(platform::Picture& picture, const OptionsScreen& options) {
  // Nothing is drawn unless the whole box fits and the pixel array matches the stated size, which
  // the index arithmetic in fill() depends on.
  if (picture.width < platform::kScreenWidth || picture.height < boxBottom(options) + 1 ||
      picture.rgb.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return {};
  const Pen pen{picture, picture.width / platform::kScreenWidth};
  const int bottom = boxBottom(options);
  pen.fill(kBoxLeft, kBoxTop, kBoxRight, bottom, kWhite);
  // Black inset by one on every side leaves the white as a thin frame.
  pen.fill(kBoxLeft + 1, kBoxTop + 1, kBoxRight - 1, bottom - 1, kBlack);
  constexpr std::string_view kTitle = "OPTIONS";
  pen.text((platform::kScreenWidth - static_cast<int>(kTitle.size()) * kCell) / 2, kTitleY, kTitle,
           kWhite);
  const auto& lines = options.lines();
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const OptionsLine& line = lines[static_cast<std::size_t>(i)];
    const int y = lineY(i);
    const bool lit = i == options.selected();
    if (lit) pen.fill(kLabelX - 4, y - 1, kTextRight + 3, y + kCell - 2, kCyan);
    // The right limit stops a label one cell short of the value column, leaving room for 20
    // characters.
    pen.text(kLabelX, y, OptionsScreen::label(line), lit ? kBlack : kWhite, kValueX - kCell);
    const std::string value = lit && options.awaitingKey() ? "press a key" : options.value(line);
    pen.text(kValueX, y, value, lit ? kBlack : kMagenta);
  }
  const std::string help = helpText(options);
  pen.text(kLabelX, lineY(static_cast<int>(lines.size())) + kCell + 4, help,
           options.message().empty() ? kCyan : kMagenta);
  return {kBoxLeft * pen.sx, kBoxTop, (kBoxRight - kBoxLeft + 1) * pen.sx, bottom - kBoxTop + 1};
}

int optionsLineAt(const OptionsScreen& options, int pictureWidth, int x, int y) {
  const int sx = std::max(1, pictureWidth / platform::kScreenWidth);
  const int gx = x / sx;
  if (gx < kBoxLeft || gx > kBoxRight || y < kFirstLineY - 1) return -1;
  const int line = (y - (kFirstLineY - 1)) / kCell;
  return line < static_cast<int>(options.lines().size()) ? line : -1;
}

}  // namespace backends::window
