/*
 * Turns a small bitmap figure into a square icon, either as ARGB pixels or as SVG text. Both forms
 * start from the same grid, the figure with a one-pixel outline added, and then centre it in the
 * square. The pixel form enlarges by a whole factor so that cells stay even, while the SVG draws
 * each cell two units wide and leaves scaling to the viewer.
 */
#include "app/icon.h"

#include <algorithm>
#include <cstdio>

#include "platform/colours.h"

namespace app {
namespace {

// With these bits set even a black pixel differs from 0, which is left to mean clear.
constexpr std::uint32_t kOpaque = 0xFF000000;

// The figure with a border of one pixel all round; a clear pixel next to the
// figure, across or corner to corner, is the outline's.
struct Outlined {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0 where clear

  // The range is not checked: callers keep x and y inside the grid.
  std::uint32_t at(int x, int y) const {
    return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

Outlined outline(const platform::BitBlock& figure) {
  Outlined o{figure.width() + 2, figure.height + 2, {}};
  o.argb.assign(static_cast<std::size_t>(o.width) * static_cast<std::size_t>(o.height), 0);
  // At the border this asks for pixels from -2 up to width + 1, so pixel() must answer 0 outside
  // the figure.
  const auto touchesFigure = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (figure.pixel(x + dx, y + dy) != 0) return true;
    return false;
  };
  for (int y = 0; y < o.height; ++y) {
    for (int x = 0; x < o.width; ++x) {
      // The grid is shifted by the border: cell (1, 1) holds the figure's pixel (0, 0).
      const int colour = figure.pixel(x - 1, y - 1);
      std::uint32_t& cell = o.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(o.width) +
                                   static_cast<std::size_t>(x)];
      if (colour != 0) {
        cell = kOpaque | platform::pixelRgb(colour, 0);
      } else if (touchesFigure(x - 1, y - 1)) {
        cell = kOpaque | platform::backgroundRgb(0);
      }
    }
  }
  return o;
}

std::string hexColour(std::uint32_t rgb) {
  // Room for the hash sign, six digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

}  // namespace

int iconScale(const platform::BitBlock& figure, int size) {
  const int larger = std::max(figure.width(), static_cast<int>(figure.height)) + 2;
  // A 16 by 16 figure is 18 with its outline, so size 64 gives 64 / 18 = 3. A size below 18 would
  // give 0, hence the lower limit of 1.
  return std::max(1, size / larger);
}

IconImage drawIcon(const platform::BitBlock& figure, int size) {
  const Outlined o = outline(figure);
  IconImage icon;
  icon.size = std::max(size, 0);
  icon.argb.assign(static_cast<std::size_t>(icon.size) * static_cast<std::size_t>(icon.size), 0);
  const int scale = iconScale(figure, icon.size);
  // At size 64 and scale 3 the 18 cells take 54 pixels, leaving 5 on each side. When the drawing
  // is larger than the icon this goes negative and both sides are cropped.
  const int left = (icon.size - o.width * scale) / 2;
  const int top = (icon.size - o.height * scale) / 2;
  for (int y = 0; y < icon.size; ++y) {
    for (int x = 0; x < icon.size; ++x) {
      const int fx = x - left;
      const int fy = y - top;
      // Must come before the division, which rounds towards zero: -1 / 3 is 0 and would paint
      // column 0 into the margin.
      if (fx < 0 || fy < 0) continue;
      const int column = fx / scale;
      const int row = fy / scale;
      if (column >= o.width || row >= o.height) continue;
      icon.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.size) +
                static_cast<std::size_t>(x)] = o.at(column, row);
    }
  }
  return icon;
}

std::string drawIconSvg(const platform::BitBlock& figure) {
  const Outlined o = outline(figure);
  // Two units a cell keep the margins whole: a grid 18 wide and 17 high has side 36 and top (36 -
  // 34) / 2 = 1.
  const int side = 2 * std::max(o.width, o.height);
  const int left = (side - 2 * o.width) / 2;
  const int top = (side - 2 * o.height) / 2;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) +
         "\" height=\"" + std::to_string(side) + "\" viewBox=\"0 0 " + std::to_string(side) + " " +
         std::to_string(side) + "\" shape-rendering=\"crispEdges\">\n";
  for (int row = 0; row < o.height; ++row) {
    for (int column = 0; column < o.width;) {
      const std::uint32_t colour = o.at(column, row);
      // Neighbours of one colour share a rectangle: two cells from column 2 start at left + 4 and
      // are 4 wide.
      int end = column + 1;
      while (end < o.width && o.at(end, row) == colour) ++end;
      if (colour != 0) {
        svg += "  <rect x=\"" + std::to_string(left + 2 * column) + "\" y=\"" +
               std::to_string(top + 2 * row) + "\" width=\"" + std::to_string(2 * (end - column)) +
               "\" height=\"2\" fill=\"" + hexColour(colour) + "\"/>\n";
      }
      // Moves on past the whole run, clear ones included; the loop header has no step of its own.
      column = end;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace app
