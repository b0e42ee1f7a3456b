#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/icon_figure.h"

// The icons the build draws, read back from their files: Rix standing, in
// white with a black outline one of his own pixels wide, on a clear square,
// blown up by whole numbers and centred; he shows on white and on black.
namespace {

namespace fs = std::filesystem;

// Rix as the game shows him ('3' white, '.' clear).
constexpr std::array<std::string_view, 12> kRix = {
    "..333..", ".33333.", ".33333.", "..333..", "...3...", "3333333",
    "..333..", "..333..", "..333..", "..333..", "..3.3..", ".3...3.",
};
constexpr int kRixWidth = 7;
constexpr int kRixHeight = 12;
// With his outline: a pixel more on every side.
constexpr int kIconWidth = kRixWidth + 2;
constexpr int kIconHeight = kRixHeight + 2;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kOutline = 0xFF000000;

struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

Rgba readPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgba out;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    ADD_FAILURE() << file << ": " << image.message;
    return out;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    ADD_FAILURE() << file << ": " << image.message;
    return out;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const std::uint32_t a = bytes[i + 3];
    out.argb.push_back(a == 0 ? 0 : a << 24 | bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
  }
  return out;
}

std::string hex(std::uint32_t argb) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(argb));
  return text;
}

bool rixAt(int column, int row) {
  return column >= 0 && column < kRixWidth && row >= 0 && row < kRixHeight &&
         kRix[row][column] != '.';
}

// A cell of the outlined figure: Rix's white, the outline where a clear cell
// touches him (across or corner to corner), else clear.
std::uint32_t cellAt(int column, int row) {
  if (rixAt(column - 1, row - 1)) return kWhite;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (rixAt(column - 1 + dx, row - 1 + dy)) return kOutline;
  return 0;
}

// Where the outlined figure lies in an icon, and at what scale.
struct Placement {
  int scale = 0;
  int left = 0;
  int top = 0;
  // The cell of the outlined figure under pixel (x, y), or -1 outside it.
  int column(int x) const { return x - left >= 0 ? (x - left) / scale : -1; }
  int row(int y) const { return y - top >= 0 ? (y - top) / scale : -1; }
  bool rixAtPixel(int x, int y) const { return rixAt(column(x) - 1, row(y) - 1); }
};

// Every pixel against the outlined Rix as placed.
::testing::AssertionResult showsRix(const Rgba& icon, const Placement& at) {
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const int column = at.column(x);
      const int row = at.row(y);
      const bool inside = column >= 0 && column < kIconWidth && row >= 0 && row < kIconHeight;
      const std::uint32_t expected = inside ? cellAt(column, row) : 0;
      if (icon.at(x, y) != expected) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << "," << y << ") is " << hex(icon.at(x, y)) << ", expected "
               << hex(expected) << " (outlined Rix x" << at.scale << " from (" << at.left << ","
               << at.top << "))";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Where the icon's drawn pixels lie, read off the picture itself.
::testing::AssertionResult findPlacement(const Rgba& icon, Placement& at) {
  int left = icon.width, right = -1, top = icon.height, bottom = -1;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (icon.at(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return ::testing::AssertionFailure() << "nothing is drawn";
  at = {(right - left + 1) / kIconWidth, left, top};
  if (at.scale == 0 || right - left + 1 != at.scale * kIconWidth ||
      bottom - top + 1 != at.scale * kIconHeight) {
    return ::testing::AssertionFailure()
           << "the drawn part is " << right - left + 1 << "x" << bottom - top + 1
           << ", not a whole multiple of " << kIconWidth << "x" << kIconHeight;
  }
  if (std::abs(left - (icon.width - 1 - right)) > 1 ||
      std::abs(top - (icon.height - 1 - bottom)) > 1) {
    return ::testing::AssertionFailure() << "not centred: from (" << left << "," << top << ") to ("
                                         << right << "," << bottom << ")";
  }
  return ::testing::AssertionSuccess();
}

// WCAG's relative luminance of an sRGB colour.
double luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Rix can be made out on a background of colour `rgb`: each of his pixels
// stands out from it (contrast 3:1, as for any graphic) or is walled off
// from the background by pixels that do.
::testing::AssertionResult showsOn(const Rgba& icon, const Placement& at, std::uint32_t rgb) {
  constexpr double kEnough = 3.0;
  const auto standsOut = [&](int x, int y) {
    const std::uint32_t p = icon.at(x, y);
    return (p >> 24) != 0 && contrast(p & 0xFFFFFF, rgb) >= kEnough;
  };
  // The background's reach: from the icon's edges, through what does not stand out.
  std::vector<bool> reached(icon.argb.size(), false);
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < icon.width; ++x) todo.insert(todo.end(), {{x, 0}, {x, icon.height - 1}});
  for (int y = 0; y < icon.height; ++y) todo.insert(todo.end(), {{0, y}, {icon.width - 1, y}});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= icon.width || y >= icon.height) continue;
    const auto i = static_cast<std::size_t>(y * icon.width + x);
    if (reached[i] || standsOut(x, y)) continue;
    reached[i] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (at.rixAtPixel(x, y) && reached[static_cast<std::size_t>(y * icon.width + x)]) {
        return ::testing::AssertionFailure()
               << "on " << hex(0xFF000000 | rgb) << ", Rix's pixel (" << x << "," << y << ") "
               << hex(icon.at(x, y)) << " melts into the background";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Icons, AreRixFromTheGamesOwnSprite) {
  const platform::BitBlock figure = content::iconFigure();
  ASSERT_EQ(figure.width(), kRixWidth);
  ASSERT_EQ(figure.height, kRixHeight);
  for (int row = 0; row < kRixHeight; ++row) {
    for (int column = 0; column < kRixWidth; ++column) {
      EXPECT_EQ(figure.pixel(column, row), rixAt(column, row) ? 3 : 0)
          << "(" << column << "," << row << ")";
    }
  }
}

TEST(Icons, TheSmallestShowsTheSpritesOwnPixelsCentred) {
  const Rgba icon = readPng(fs::path(MOPSTER_ICON_DIR) / "16x16/apps/mopster.png");
  ASSERT_EQ(icon.width, 16);
  ASSERT_EQ(icon.height, 16);
  // 9x14 in 16x16: 7 columns and 2 rows to share, the odd one on the right.
  EXPECT_TRUE(showsRix(icon, {1, 3, 1}));
}

TEST(Icons, EverySizeIsRixAtTheLargestWholeScaleCentred) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const Rgba icon = readPng(fs::path(MOPSTER_ICON_DIR) / name / "apps/mopster.png");
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    Placement at;
    ASSERT_TRUE(findPlacement(icon, at));
    EXPECT_GT((at.scale + 1) * kIconHeight, size) << "a larger whole scale fits";
    EXPECT_TRUE(showsRix(icon, at));
  }
}

// A light theme, a software centre's white page, a dark panel.
TEST(Icons, EverySizeShowsOnWhiteAndOnBlack) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const Rgba icon = readPng(fs::path(MOPSTER_ICON_DIR) / name / "apps/mopster.png");
    Placement at;
    ASSERT_TRUE(findPlacement(icon, at)) << name;
    for (const std::uint32_t background : {0xFFFFFFu, 0x000000u}) {
      EXPECT_TRUE(showsOn(icon, at, background)) << name;
    }
  }
}

TEST(Icons, TheScalableOneIsRixInSquaresOfItsOwn) {
  std::ifstream in(fs::path(MOPSTER_ICON_DIR) / "scalable/apps/mopster.svg");
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  ASSERT_NE(svg.find("viewBox=\"0 0 28 28\""), std::string::npos) << svg;
  // Paints the rectangles into a 28x28 grid, then reads it as an icon.
  constexpr int kSide = 28;
  Rgba painted{kSide, kSide, std::vector<std::uint32_t>(kSide * kSide, 0)};
  const std::regex rect(
      R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9A-F]{6})"/>)re");
  int rects = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it, ++rects) {
    const auto& m = *it;
    const int x = std::stoi(m[1]), y = std::stoi(m[2]), w = std::stoi(m[3]), h = std::stoi(m[4]);
    const auto colour = static_cast<std::uint32_t>(0xFF000000 | std::stoul(m[5], nullptr, 16));
    ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= kSide && y + h <= kSide) << m[0];
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx)
        painted.argb[static_cast<std::size_t>((y + dy) * kSide + x + dx)] = colour;
  }
  EXPECT_GT(rects, 0);
  // 18 columns of 28 leave 5 on each side; 28 rows fill it.
  const Placement at{2, 5, 0};
  EXPECT_TRUE(showsRix(painted, at));
  for (const std::uint32_t background : {0xFFFFFFu, 0x000000u}) {
    EXPECT_TRUE(showsOn(painted, at, background));
  }
}

}  // namespace
