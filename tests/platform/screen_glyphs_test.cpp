/*
 * Checks the shapes in the 8 by 8 font as rows of bits, where bit 7 is the leftmost pixel and row
 * 0 the top. Box-drawing characters are compared at their four edges with a table of the lines
 * that should leave the cell, so that neighbouring characters join. The other tests count lit
 * pixels in blocks and shades, look for printable characters that are blank or alike, and check
 * which rows letters and digits may use.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>

#include "platform/font8x8.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

// How a box-drawing character meets the edge of its cell on one side.
enum Arm { kNone, kSingle, kDouble };

// The arms are listed as up, down, left, right. Code 181, for example, has single lines up and
// down, a double one to the left and nothing to the right.
struct BoxChar {
  std::uint8_t code;
  const char* utf8;
  Arm up, down, left, right;
};

// Each box-drawing character of the PC set with the lines leaving its cell.
constexpr BoxChar kBoxChars[] = {
    {179, "│", kSingle, kSingle, kNone, kNone},     {180, "┤", kSingle, kSingle, kSingle, kNone},
    {181, "╡", kSingle, kSingle, kDouble, kNone},   {182, "╢", kDouble, kDouble, kSingle, kNone},
    {183, "╖", kNone, kDouble, kSingle, kNone},     {184, "╕", kNone, kSingle, kDouble, kNone},
    {185, "╣", kDouble, kDouble, kDouble, kNone},   {186, "║", kDouble, kDouble, kNone, kNone},
    {187, "╗", kNone, kDouble, kDouble, kNone},     {188, "╝", kDouble, kNone, kDouble, kNone},
    {189, "╜", kDouble, kNone, kSingle, kNone},     {190, "╛", kSingle, kNone, kDouble, kNone},
    {191, "┐", kNone, kSingle, kSingle, kNone},     {192, "└", kSingle, kNone, kNone, kSingle},
    {193, "┴", kSingle, kNone, kSingle, kSingle},   {194, "┬", kNone, kSingle, kSingle, kSingle},
    {195, "├", kSingle, kSingle, kNone, kSingle},   {196, "─", kNone, kNone, kSingle, kSingle},
    {197, "┼", kSingle, kSingle, kSingle, kSingle}, {198, "╞", kSingle, kSingle, kNone, kDouble},
    {199, "╟", kDouble, kDouble, kNone, kSingle},   {200, "╚", kDouble, kNone, kNone, kDouble},
    {201, "╔", kNone, kDouble, kNone, kDouble},     {202, "╩", kDouble, kNone, kDouble, kDouble},
    {203, "╦", kNone, kDouble, kDouble, kDouble},   {204, "╠", kDouble, kDouble, kNone, kDouble},
    {205, "═", kNone, kNone, kDouble, kDouble},     {206, "╬", kDouble, kDouble, kDouble, kDouble},
    {207, "╧", kSingle, kNone, kDouble, kDouble},   {208, "╨", kDouble, kNone, kSingle, kSingle},
    {209, "╤", kNone, kSingle, kDouble, kDouble},   {210, "╥", kNone, kDouble, kSingle, kSingle},
    {211, "╙", kDouble, kNone, kNone, kSingle},     {212, "╘", kSingle, kNone, kNone, kDouble},
    {213, "╒", kNone, kSingle, kNone, kDouble},     {214, "╓", kNone, kDouble, kNone, kSingle},
    {215, "╫", kDouble, kDouble, kSingle, kSingle}, {216, "╪", kSingle, kSingle, kDouble, kDouble},
    {217, "┘", kSingle, kNone, kSingle, kNone},     {218, "┌", kNone, kSingle, kNone, kSingle},
};

// Vertical arms cross the top and bottom rows in the middle columns; horizontal
// arms cross the side columns on the middle rows: a single line on row 4, a
// double one on rows 2 and 4.
std::uint8_t verticalArm(Arm arm) {
  // 0x18 lights the two middle columns; 0x36 lights two pairs of columns with a one pixel gap
  // between them. Top and bottom edges share these masks, so a line continues from one cell into
  // the next.
  return arm == kNone ? 0x00 : arm == kSingle ? 0x18 : 0x36;
}
std::uint8_t horizontalArm(Arm arm) {
  return arm == kNone ? 0x00 : arm == kSingle ? 0x10 : 0x14;  // bit r set: row r is crossed
}
// Turns one pixel column into a byte with bit r standing for row r, the form horizontalArm
// returns. A column lit on rows 2 and 4 gives 0x04 + 0x10 = 0x14.
std::uint8_t sideColumn(const std::array<std::uint8_t, 8>& rows, int bit) {
  std::uint8_t crossed = 0;
  for (int r = 0; r < 8; ++r) {
    if (rows[r] & (1 << bit)) crossed |= static_cast<std::uint8_t>(1 << r);
  }
  return crossed;
}

TEST(Glyphs, BoxCharactersJoinTheirNeighbours) {
  for (const BoxChar& box : kBoxChars) {
    const auto& rows = platform::glyph(box.code);
    EXPECT_EQ(platform::pcCharToUtf8(box.code), box.utf8) << "code " << int(box.code);
    // The edges are compared for equality, so a stray pixel on a side without an arm fails just as
    // a missing line does.
    EXPECT_EQ(rows[0], verticalArm(box.up)) << box.utf8 << " top row";
    EXPECT_EQ(rows[7], verticalArm(box.down)) << box.utf8 << " bottom row";
    EXPECT_EQ(sideColumn(rows, 7), horizontalArm(box.left)) << box.utf8 << " left column";
    EXPECT_EQ(sideColumn(rows, 0), horizontalArm(box.right)) << box.utf8 << " right column";
  }
}

TEST(Glyphs, ShadesAndBlocks) {
  struct Case {
    std::uint8_t code;
    int litTop, litBottom, litLeft, litRight;  // pixels lit in each half
  };
  // Each half of the cell has 32 pixels. The lower half block, 220, therefore has 0 above and 32
  // below, and 16 on either side.
  const Case cases[] = {
      {219, 32, 32, 32, 32}, {220, 0, 32, 16, 16}, {221, 16, 16, 32, 0},
      {222, 16, 16, 0, 32},  {223, 32, 0, 16, 16},
  };
  for (const Case& c : cases) {
    const auto& rows = platform::glyph(c.code);
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int r = 0; r < 8; ++r) {
      for (int b = 0; b < 8; ++b) {
        // The mask moves from the leftmost pixel to the right, so b below 4 is the left half.
        if (!(rows[r] & (0x80 >> b))) continue;
        (r < 4 ? top : bottom)++;
        (b < 4 ? left : right)++;
      }
    }
    EXPECT_EQ(top, c.litTop) << int(c.code);
    EXPECT_EQ(bottom, c.litBottom) << int(c.code);
    EXPECT_EQ(left, c.litLeft) << int(c.code);
    EXPECT_EQ(right, c.litRight) << int(c.code);
  }
  // The three shades grow darker.
  auto lit = [](std::uint8_t code) {
    int n = 0;
    for (std::uint8_t row : platform::glyph(code)) n += __builtin_popcount(row);
    return n;
  };
  // Strict comparisons keep any two shades from having the same density, and the densest must
  // still fall short of the 64 pixels of a full cell.
  EXPECT_LT(lit(176), lit(177));
  EXPECT_LT(lit(177), lit(178));
  EXPECT_LT(lit(178), 64);
}

TEST(Glyphs, PrintableCharactersAreDistinctAndVisible) {
  std::map<std::array<std::uint8_t, 8>, int> seen;
  // Codes 33 to 126 leave out the space, which has to be blank and is checked after the loop.
  for (int c = 33; c < 127; ++c) {
    const auto& rows = platform::glyph(static_cast<std::uint8_t>(c));
    int lit = 0;
    for (std::uint8_t row : rows) lit += __builtin_popcount(row);
    EXPECT_GE(lit, 4) << "'" << char(c) << "' is nearly blank";
    // emplace keeps the earlier entry when the shape is already there, so the iterator still names
    // the first character that had it and the message can show both.
    const auto [it, fresh] = seen.emplace(rows, c);
    EXPECT_TRUE(fresh) << "'" << char(c) << "' looks like '" << char(it->second) << "'";
  }
  for (std::uint8_t row : platform::glyph(' ')) EXPECT_EQ(row, 0);
}

TEST(Glyphs, LettersSitOnACommonBaseline) {
  // Capitals and digits stand on row 6 and leave row 7 empty; descenders use row 7.
  for (const char* set : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789", "acehmnosuvwxz"}) {
    // The lower case set is partial on purpose of this check: letters missing from it, such as g
    // or t, are not held to the baseline here.
    for (const char* p = set; *p; ++p) {
      const auto& rows = platform::glyph(static_cast<std::uint8_t>(*p));
      EXPECT_NE(rows[6], 0) << "'" << *p << "' does not reach the baseline";
      EXPECT_EQ(rows[7], 0) << "'" << *p << "' hangs below the baseline";
    }
  }
  for (char c : {'g', 'j', 'p', 'q', 'y'}) {
    EXPECT_NE(platform::glyph(static_cast<std::uint8_t>(c))[7], 0) << "'" << c << "' descender";
  }
  // Rows 0 and 1 belong to taller letters. The h is in the baseline set above but not in this
  // list, so nothing here limits its height.
  for (char c : {'a', 'c', 'e', 'm', 'n', 'o', 's', 'u', 'v', 'w', 'x', 'z'}) {
    const auto& rows = platform::glyph(static_cast<std::uint8_t>(c));
    EXPECT_EQ(rows[0], 0) << "'" << c << "' is lower case";
    EXPECT_EQ(rows[1], 0) << "'" << c << "' is lower case";
  }
}

}  // namespace
