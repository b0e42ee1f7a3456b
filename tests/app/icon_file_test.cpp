/*
 * Builds icons in memory and reads the bytes back with two small little-endian readers. One test
 * walks the directory of a three-image icon and adds up where each bitmap must begin and end; the
 * other follows four known pixels into the colour rows and the mask.
 */
#include "app/icon_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint32_t read16(const std::string& bytes, std::size_t at) {
  // A position past the end makes at() throw, which fails the test instead of reading outside the
  // string. Without the unsigned cast a byte such as 0x80 could be sign-extended into the high
  // bits.
  return static_cast<unsigned char>(bytes.at(at)) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8;
}

std::uint32_t read32(const std::string& bytes, std::size_t at) {
  return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

app::IconImage blank(int size) {
  app::IconImage image;
  image.size = size;
  image.argb.assign(static_cast<std::size_t>(size) * size, 0);
  return image;
}

TEST(IcoFile, ItsDirectoryNamesEveryImageWhereItLies) {
  const std::vector<int> sizes = {16, 48, 256};
  std::vector<app::IconImage> images;
  for (int size : sizes) images.push_back(blank(size));
  const std::string ico = app::icoFile(images);

  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(read16(ico, 0), 0u);
  EXPECT_EQ(read16(ico, 2), 1u) << "an icon, not a cursor";
  ASSERT_EQ(read16(ico, 4), sizes.size());
  // Image data starts right behind the directory: 6 + 16 * 3 = 54 for three images.
  std::size_t next = 6 + 16 * sizes.size();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::size_t entry = 6 + 16 * i;
    const auto side = static_cast<std::uint32_t>(sizes[i]);
    // The side has one byte, so 256 is stored as 0, while 16 and 48 stay as they are.
    EXPECT_EQ(static_cast<unsigned char>(ico[entry]), side % 256) << "size " << side;
    EXPECT_EQ(static_cast<unsigned char>(ico[entry + 1]), side % 256) << "size " << side;
    EXPECT_EQ(read16(ico, entry + 6), 32u);
    // For side 48 this must be 40 + 9216 + 384 = 9640: a mask row of 48 bits takes two words, 8
    // bytes, times 48 rows.
    const std::uint32_t bytes = read32(ico, entry + 8);
    const std::uint32_t offset = read32(ico, entry + 12);
    EXPECT_EQ(offset, next) << "size " << side;
    // The bitmap: its header, the colours, a mask of whole 32-bit words a row.
    EXPECT_EQ(bytes, 40 + side * side * 4 + (side + 31) / 32 * 4 * side) << "size " << side;
    EXPECT_EQ(read32(ico, offset), 40u);
    EXPECT_EQ(read32(ico, offset + 4), side);
    EXPECT_EQ(read32(ico, offset + 8), 2 * side) << "colours and mask";
    EXPECT_EQ(read16(ico, offset + 14), 32u);
    next = offset + bytes;
  }
  EXPECT_EQ(ico.size(), next) << "the last image ends the file";
}

TEST(IcoFile, RowsGoFromTheBottomAndClearPixelsAreMasked) {
  app::IconImage image = blank(2);
  image.argb = {0xFF112233, 0x00000000,   // top row: opaque, clear
                0x80445566, 0xFFAABBCC};  // bottom row
  const std::string ico = app::icoFile({image});
  const std::size_t pixels = read32(ico, 6 + 12) + 40;
  // Bottom row first, each pixel B, G, R, A.
  EXPECT_EQ(read32(ico, pixels), 0x80445566u);
  EXPECT_EQ(read32(ico, pixels + 4), 0xFFAABBCCu);
  EXPECT_EQ(read32(ico, pixels + 8), 0xFF112233u);
  EXPECT_EQ(read32(ico, pixels + 12), 0x00000000u);
  const std::size_t mask = pixels + 16;
  EXPECT_EQ(static_cast<unsigned char>(ico[mask]), 0x00) << "the bottom row has no clear pixel";
  // Each mask row fills 4 bytes, so the top row is the second one. Its leftmost pixel is bit 0x80
  // and the clear one beside it 0x40.
  EXPECT_EQ(static_cast<unsigned char>(ico[mask + 4]), 0x40) << "the top row's second is clear";
}

}  // namespace
