/*
 * Checks the two ways a Screen is turned into output: render makes a Picture of 0xRRGGBB values
 * and dump makes lines of text. Graphics pixels become colours or digits, text cells become glyph
 * dots or UTF-8 characters, and in text mode both outputs read the page that is shown, not the one
 * being written. To compare a dump by column, its text is split into rows and the rows are decoded
 * into code points, since one cell may take several bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/font8x8.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

using platform::Picture;
using platform::Screen;

// Splits a UTF-8 string into its code points; a malformed sequence fails the test.
std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the number of bytes that follow: 110 means one, 1110 two
    // and 11110 three. A byte that fits none of these, such as a continuation byte in first place,
    // gives -1.
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    // The negative case is tested first, because adding -1 to the unsigned i would wrap. The
    // second half catches a sequence cut short by the end of the string.
    if (extra < 0 || i + extra >= s.size()) {
      // The ASSERT macros return without a value and so cannot be used in a function that returns
      // a vector.
      ADD_FAILURE() << "malformed UTF-8 at byte " << i;
      return out;
    }
    // The mask drops the length bits: 0x1F, 0x0F or 0x07 for one, two or three further bytes. For
    // E2 94 80 the value grows from 2 to 0x94 to 0x2500, six bits at a time.
    char32_t c = extra == 0 ? lead : (lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      EXPECT_EQ(next >> 6, 2) << "bad continuation byte at " << i + k;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // A newline at the very end does not produce an extra empty row, so 200 ended lines give 200
  // entries.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Colours, StandardColoursAndThePalette) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(platform::backgroundRgb(c), expected[c]) << "colour " << c;
    // Pixel value 0 has no colour of its own and lets the background through; values 1 to 3 ignore
    // the background, as the second loop shows.
    EXPECT_EQ(platform::pixelRgb(0, c), expected[c]) << "value 0 over background " << c;
  }
  for (int bg : {0, 9}) {
    EXPECT_EQ(platform::pixelRgb(1, bg), 0x55FFFFu);
    EXPECT_EQ(platform::pixelRgb(2, bg), 0xFF55FFu);
    EXPECT_EQ(platform::pixelRgb(3, bg), 0xFFFFFFu);
  }
}

TEST(Pictures, GraphicsShowsEachPixelInItsColour) {
  Screen screen;
  screen.enterGraphics();
  screen.setBackground(1);
  screen.setPixel(0, 0, 1);
  screen.setPixel(319, 0, 2);
  screen.setPixel(5, 199, 3);
  const Picture picture = platform::render(screen);
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);
  // Asserted before the indexing below, which would otherwise run past the end of a short vector.
  // Pixel (x, y) is at y * 320 + x.
  ASSERT_EQ(picture.rgb.size(), 320u * 200u);
  EXPECT_EQ(picture.rgb[0], 0x55FFFFu);
  EXPECT_EQ(picture.rgb[319], 0xFF55FFu);
  EXPECT_EQ(picture.rgb[199 * 320 + 5], 0xFFFFFFu);
  EXPECT_EQ(picture.rgb[1], 0x0000AAu) << "value 0 shows the blue background";
}

TEST(Pictures, TextShowsTheShownPageInLightGrey) {
  Screen screen;
  screen.enterText(0, 1);
  screen.locate(2, 3);
  screen.write("A");
  const Picture hidden = platform::render(screen);
  ASSERT_EQ(hidden.width, 640);
  ASSERT_EQ(hidden.height, 200);
  for (std::uint32_t rgb : hidden.rgb) ASSERT_EQ(rgb, 0u) << "page 1 is blank";

  screen.showPage(0);
  const Picture shown = platform::render(screen);
  const auto& a = platform::glyph('A');
  int lit = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Row 2, column 3 covers x from (3 - 1) * 8 = 16 to 23 and y from 8 to 15.
      const bool inCell = x >= 16 && x < 24 && y >= 8 && y < 16;
      // The highest bit of a glyph row is its leftmost dot. inCell has to come first, as it keeps
      // the glyph index and the shift within 0 to 7.
      const bool on = inCell && (a[y - 8] & (0x80 >> (x - 16)));
      ASSERT_EQ(shown.rgb[y * 640 + x], on ? 0xAAAAAAu : 0u) << "at (" << x << "," << y << ")";
      lit += on;
    }
  }
  // With a blank glyph the loop above would pass without a single lit dot, so a minimum is asked
  // for.
  EXPECT_GT(lit, 10);
}

TEST(Pictures, GraphicsDumpIsTwoHundredLinesOfDigits) {
  Screen screen;
  screen.enterGraphics();
  screen.line(0, 150, 320, 150, 1);
  screen.setPixel(319, 199, 2);
  const std::string text = platform::dump(screen);
  ASSERT_EQ(text.back(), '\n');
  const auto rows = lines(text);
  ASSERT_EQ(rows.size(), 200u);
  for (int y = 0; y < 200; ++y) {
    ASSERT_EQ(rows[y].size(), 320u) << "line " << y;
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(rows[y][x], '0' + screen.readPixel(x, y)) << "at (" << x << "," << y << ")";
    }
  }
  EXPECT_EQ(rows[150], std::string(320, '1'));
  EXPECT_EQ(rows[199].back(), '2');
}

TEST(Pictures, TextDumpShowsTheTitleRuleInBoxCharacters) {
  Screen screen;
  screen.enterText(0, 1);
  const std::string rule = " " + std::string(32, '\xC4') +
                           "\xB4"
                           "MOPSTER RIX"
                           "\xC3" +
                           std::string(33, '\xC4');
  // 1 + 32 + 1 + 11 + 1 + 33 = 79, one short of the row; the 80th cell stays blank, hence the
  // space added to the expected line.
  ASSERT_EQ(rule.size(), 79u);
  screen.write(rule, true);
  screen.showPage(0);
  const auto rows = lines(platform::dump(screen));
  ASSERT_EQ(rows.size(), 25u);
  std::string line = " ";
  for (int i = 0; i < 32; ++i) line += "─";
  line += "┤MOPSTER RIX├";
  for (int i = 0; i < 33; ++i) line += "─";
  line += " ";
  EXPECT_EQ(rows[0], line);
  // The box characters take three bytes each in UTF-8, so a byte index would not match a screen
  // column. In code points, column n is at index n - 1.
  const auto points = decodeUtf8(rows[0]);
  ASSERT_EQ(points.size(), 80u);
  EXPECT_EQ(points[33], U'┤') << "column 34";
  EXPECT_EQ(points[34], U'M') << "column 35";
  EXPECT_EQ(points[44], U'X') << "column 45";
  EXPECT_EQ(points[45], U'├') << "column 46";
  for (int r = 1; r < 25; ++r) EXPECT_EQ(rows[r], std::string(80, ' ')) << "row " << r + 1;
}

TEST(Pictures, TextDumpReadsTheShownPage) {
  Screen screen;
  screen.enterText(0, 1);
  screen.write("unseen");
  EXPECT_EQ(lines(platform::dump(screen))[0], std::string(80, ' '));
}

TEST(PcCharacters, AsciiIsItselfAndEveryOtherCodeHasItsOwnLookAlike) {
  for (int c = 32; c < 127; ++c) {
    EXPECT_EQ(platform::pcCharToUtf8(static_cast<std::uint8_t>(c)), std::string(1, char(c)))
        << "code " << c;
  }
  // Code 0 shares the space with code 32, so it is kept out of the set of distinct characters
  // below.
  EXPECT_EQ(platform::pcCharToUtf8(0), " ");
  std::set<char32_t> seen;
  for (int c = 1; c < 256; ++c) {
    const auto points = decodeUtf8(platform::pcCharToUtf8(static_cast<std::uint8_t>(c)));
    // One code point per code keeps a dumped row at 80 characters.
    ASSERT_EQ(points.size(), 1u) << "code " << c;
    EXPECT_TRUE(seen.insert(points[0]).second)
        << "code " << c << " repeats U+" << std::hex << unsigned(points[0]);
    if (c >= 32 && c != 127 && c != 255) {
      // These two ranges are control characters, which would show nothing in a dump.
      EXPECT_FALSE(points[0] < 32 || (points[0] >= 0x7F && points[0] < 0xA0)) << "code " << c;
    }
  }
}

TEST(PcCharacters, SomeLookAlikes) {
  struct Case {
    std::uint8_t code;
    const char* utf8;
  };
  const Case cases[] = {
      {1, "☺"},   {3, "♥"},   {127, "⌂"}, {128, "Ç"}, {130, "é"}, {156, "£"}, {176, "░"},
      {179, "│"}, {180, "┤"}, {195, "├"}, {196, "─"}, {201, "╔"}, {205, "═"}, {219, "█"},
      {223, "▀"}, {224, "α"}, {227, "π"}, {248, "°"}, {253, "²"}, {254, "■"},
  };
  // The cast makes a failure print the number; a uint8_t would be streamed as a character.
  for (const Case& c : cases) EXPECT_EQ(platform::pcCharToUtf8(c.code), c.utf8) << int(c.code);
}

}  // namespace
