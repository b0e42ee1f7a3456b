// Draws the program's icons from Rix's sprite into a hicolor icon tree, or
// into the Windows program's .ico file:
//   draw_icons DIR         writes DIR/<N>x<N>/apps/mopster.png and
//                          DIR/scalable/apps/mopster.svg
//   draw_icons --ico FILE  writes FILE with every size
//   draw_icons --web DIR   writes the browser page's icons into DIR:
//                          icon-192.png, icon-512.png and icon-maskable.png
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/icon.h"
#include "app/icon_file.h"
#include "backends/headless/png_writer.h"
#include "content/icon_figure.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array kIconSizes{16, 32, 48, 64, 128, 256};
constexpr std::array kWebSizes{192, 512};
// A maskable icon may be cut to any shape that holds the circle of 80% of its
// side around its centre; the figure's square stays inside that circle.
constexpr int kMaskableSize = 512;
constexpr int kMaskableFigure = 288;

bool makeFolder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) std::cerr << "draw_icons: cannot make " << dir.string() << ": " << ec.message() << "\n";
  return !ec;
}

int writeIco(const fs::path& file, const platform::BitBlock& figure) {
  std::vector<app::IconImage> images;
  for (int size : kIconSizes) images.push_back(app::drawIcon(figure, size));
  std::ofstream out(file, std::ios::binary);
  out << app::icoFile(images);
  out.close();
  if (!out) {
    std::cerr << "draw_icons: cannot write " << file.string() << "\n";
    return 1;
  }
  return 0;
}

bool writeIcon(const app::IconImage& icon, const fs::path& file) {
  std::string error;
  if (backends::headless::writePng(icon, file, &error)) return true;
  std::cerr << "draw_icons: " << error << "\n";
  return false;
}

// The figure on an opaque black square, as a launcher that masks the icon
// shows it.
app::IconImage maskableIcon(const platform::BitBlock& figure) {
  const app::IconImage inner = app::drawIcon(figure, kMaskableFigure);
  app::IconImage icon{kMaskableSize,
                      std::vector<std::uint32_t>(
                          static_cast<std::size_t>(kMaskableSize) * kMaskableSize, 0xff000000U)};
  const int offset = (kMaskableSize - kMaskableFigure) / 2;
  for (int y = 0; y < kMaskableFigure; ++y) {
    for (int x = 0; x < kMaskableFigure; ++x) {
      const std::uint32_t px = inner.argb[static_cast<std::size_t>(y) * kMaskableFigure + x];
      if ((px >> 24) == 0) continue;
      icon.argb[static_cast<std::size_t>(y + offset) * kMaskableSize + (x + offset)] = px;
    }
  }
  return icon;
}

int writeWeb(const fs::path& dir, const platform::BitBlock& figure) {
  if (!makeFolder(dir)) return 1;
  for (int size : kWebSizes) {
    if (!writeIcon(app::drawIcon(figure, size), dir / ("icon-" + std::to_string(size) + ".png"))) {
      return 1;
    }
  }
  return writeIcon(maskableIcon(figure), dir / "icon-maskable.png") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::BitBlock figure = content::iconFigure();
  if (argc == 3 && std::string(argv[1]) == "--ico") return writeIco(argv[2], figure);
  if (argc == 3 && std::string(argv[1]) == "--web") return writeWeb(argv[2], figure);
  if (argc != 2) {
    std::cerr << "usage: draw_icons DIR | draw_icons --ico FILE | draw_icons --web DIR\n";
    return 2;
  }
  const fs::path out = argv[1];
  for (int size : kIconSizes) {
    const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::string error;
    if (!makeFolder(dir)) return 1;
    if (!backends::headless::writePng(app::drawIcon(figure, size), dir / "mopster.png", &error)) {
      std::cerr << "draw_icons: " << error << "\n";
      return 1;
    }
  }
  const fs::path scalable = out / "scalable" / "apps";
  if (!makeFolder(scalable)) return 1;
  std::ofstream svg(scalable / "mopster.svg", std::ios::binary);
  svg << app::drawIconSvg(figure);
  svg.close();
  if (!svg) {
    std::cerr << "draw_icons: cannot write " << (scalable / "mopster.svg").string() << "\n";
    return 1;
  }
  return 0;
}
