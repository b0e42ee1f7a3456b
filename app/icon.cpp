#include "app/icon.h"

#include <algorithm>
#include <cstdio>

#include "platform/colours.h"

namespace app {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

std::string hexColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

}  // namespace

int iconScale(const platform::BitBlock& figure, int size) {
  const int larger = std::max({figure.width(), static_cast<int>(figure.height), 1});
  return std::max(1, size / larger);
}

IconImage drawIcon(const platform::BitBlock& figure, int size) {
  IconImage icon;
  icon.size = std::max(size, 0);
  icon.argb.assign(static_cast<std::size_t>(icon.size) * icon.size, 0);
  const int scale = iconScale(figure, icon.size);
  const int left = (icon.size - figure.width() * scale) / 2;
  const int top = (icon.size - figure.height * scale) / 2;
  for (int y = 0; y < icon.size; ++y) {
    for (int x = 0; x < icon.size; ++x) {
      const int fx = x - left;
      const int fy = y - top;
      if (fx < 0 || fy < 0) continue;
      const int column = fx / scale;
      const int row = fy / scale;
      if (column >= figure.width() || row >= figure.height) continue;
      const int colour = figure.pixel(column, row);
      if (colour == 0) continue;
      icon.argb[static_cast<std::size_t>(y) * icon.size + x] =
          kOpaque | platform::pixelRgb(colour, 0);
    }
  }
  return icon;
}

std::string drawIconSvg(const platform::BitBlock& figure) {
  const int side = 2 * std::max(figure.width(), static_cast<int>(figure.height));
  const int left = (side - 2 * figure.width()) / 2;
  const int top = (side - 2 * figure.height) / 2;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) +
         "\" height=\"" + std::to_string(side) + "\" viewBox=\"0 0 " + std::to_string(side) + " " +
         std::to_string(side) + "\" shape-rendering=\"crispEdges\">\n";
  for (int row = 0; row < figure.height; ++row) {
    for (int column = 0; column < figure.width();) {
      const int colour = figure.pixel(column, row);
      int end = column + 1;
      while (end < figure.width() && figure.pixel(end, row) == colour) ++end;
      if (colour != 0) {
        svg += "  <rect x=\"" + std::to_string(left + 2 * column) + "\" y=\"" +
               std::to_string(top + 2 * row) + "\" width=\"" + std::to_string(2 * (end - column)) +
               "\" height=\"2\" fill=\"" + hexColour(platform::pixelRgb(colour, 0)) + "\"/>\n";
      }
      column = end;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace app
