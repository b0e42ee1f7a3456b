#include <gtest/gtest.h>
#include <png.h>

#include <array>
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
// white on a clear square, blown up by whole numbers and centred.
namespace {

namespace fs = std::filesystem;

// Rix as the game shows him ('3' white, '.' clear).
constexpr std::array<std::string_view, 12> kRix = {
    "..333..", ".33333.", ".33333.", "..333..", "...3...", "3333333",
    "..333..", "..333..", "..333..", "..333..", "..3.3..", ".3...3.",
};
constexpr int kRixWidth = 7;
constexpr int kRixHeight = 12;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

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
  return kRix[row][column] != '.';
}

// Every pixel against Rix drawn `scale` times over from (left, top).
::testing::AssertionResult showsRix(const Rgba& icon, int scale, int left, int top) {
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const int column = (x - left) >= 0 ? (x - left) / scale : -1;
      const int row = (y - top) >= 0 ? (y - top) / scale : -1;
      const bool inside = column >= 0 && column < kRixWidth && row >= 0 && row < kRixHeight;
      const std::uint32_t expected = inside && rixAt(column, row) ? kWhite : 0;
      if (icon.at(x, y) != expected) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << "," << y << ") is " << hex(icon.at(x, y)) << ", expected "
               << hex(expected) << " (Rix x" << scale << " from (" << left << "," << top << "))";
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
  // 7x12 in 16x16: 9 columns and 4 rows to share, the odd one on the right.
  EXPECT_TRUE(showsRix(icon, 1, 4, 2));
}

TEST(Icons, EverySizeIsRixAtTheLargestWholeScaleCentred) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const Rgba icon = readPng(fs::path(MOPSTER_ICON_DIR) / name / "apps/mopster.png");
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Where Rix shows: his top row, bottom row and widest row reach every edge.
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (icon.at(x, y) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, left) << "nothing is drawn";
    const int scale = (right - left + 1) / kRixWidth;
    EXPECT_EQ(right - left + 1, scale * kRixWidth);
    EXPECT_EQ(bottom - top + 1, scale * kRixHeight);
    EXPECT_GT((scale + 1) * kRixHeight, size) << "a larger whole scale fits";
    EXPECT_LE(std::abs(left - (size - 1 - right)), 1) << "not centred across";
    EXPECT_LE(std::abs(top - (size - 1 - bottom)), 1) << "not centred down";
    EXPECT_TRUE(showsRix(icon, scale, left, top));
  }
}

TEST(Icons, TheScalableOneIsRixInSquaresOfItsOwn) {
  std::ifstream in(fs::path(MOPSTER_ICON_DIR) / "scalable/apps/mopster.svg");
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  ASSERT_NE(svg.find("viewBox=\"0 0 24 24\""), std::string::npos) << svg;
  // Paints the rectangles into a 24x24 grid, then reads it as an icon.
  Rgba painted{24, 24, std::vector<std::uint32_t>(24 * 24, 0)};
  const std::regex rect(
      R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9A-F]{6})"/>)re");
  int rects = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it, ++rects) {
    const auto& m = *it;
    const int x = std::stoi(m[1]), y = std::stoi(m[2]), w = std::stoi(m[3]), h = std::stoi(m[4]);
    const auto colour = static_cast<std::uint32_t>(0xFF000000 | std::stoul(m[5], nullptr, 16));
    ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= 24 && y + h <= 24) << m[0];
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx)
        painted.argb[static_cast<std::size_t>((y + dy) * 24 + x + dx)] = colour;
  }
  EXPECT_GT(rects, 0);
  // 14 columns of 24 leave 5 on each side; 24 rows fill it.
  EXPECT_TRUE(showsRix(painted, 2, 5, 0));
}

}  // namespace
