/*
 * Turns the screen into something that can be looked at outside the game: an RGB picture through
 * render, or lines of text through dump. Both choose their path by the screen's mode. Graphics
 * pixels are coloured by value with the current background, while the text cells of the shown page
 * are drawn from 8x8 glyphs or, in a dump, written as UTF-8 characters. Nothing here keeps state
 * between calls, and the screen is only read.
 */
#include "platform/picture.h"

#include <array>

#include "platform/colours.h"
#include "platform/font8x8.h"
#include "platform/screen.h"

namespace platform {

namespace {

// Text shows light grey on black.
constexpr std::uint32_t kTextInk = 0xAAAAAA;
// Fills the whole text picture at the start, so that renderText has to set only the ink pixels.
constexpr std::uint32_t kTextPaper = 0x000000;

// The Unicode look-alikes of the PC character set; NUL shows as a blank.
constexpr std::array<char32_t, 256> kPcToUnicode{
    // 0x00
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    // 0x10
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    // 0x30
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    // 0x40
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    // 0x50
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    // 0x60
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    // 0x70
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80
    U'Ç',
    U'ü',
    U'é',
    U'â',
    U'ä',
    U'à',
    U'å',
    U'ç',
    U'ê',
    U'ë',
    U'è',
    U'ï',
    U'î',
    U'ì',
    U'Ä',
    U'Å',
    // 0x90
    U'É',
    U'æ',
    U'Æ',
    U'ô',
    U'ö',
    U'ò',
    U'û',
    U'ù',
    U'ÿ',
    U'Ö',
    U'Ü',
    U'¢',
    U'£',
    U'¥',
    U'₧',
    U'ƒ',
    // 0xA0
    U'á',
    U'í',
    U'ó',
    U'ú',
    U'ñ',
    U'Ñ',
    U'ª',
    U'º',
    U'¿',
    U'⌐',
    U'¬',
    U'½',
    U'¼',
    U'¡',
    U'«',
    U'»',
    // 0xB0
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    // 0xC0
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    // 0xD0
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    // 0xE0
    U'α',
    U'ß',
    U'Γ',
    U'π',
    U'Σ',
    U'σ',
    U'µ',
    U'τ',
    U'Φ',
    U'Θ',
    U'Ω',
    U'δ',
    U'∞',
    U'φ',
    U'ε',
    U'∩',
    // 0xF0
    U'≡',
    U'±',
    U'≥',
    U'≤',
    U'⌠',
    U'⌡',
    U'÷',
    U'≈',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'ⁿ',
    U'²',
    U'■',
    U'\u00A0',
};

// Makes one to three bytes, enough for code points up to U+FFFF and so for the whole table: é
// (U+00E9) becomes C3 A9 and ░ (U+2591) becomes E2 96 91. A character above that range would need
// a four-byte form.
std::string toUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

Picture renderGraphics(const Screen& screen) {
  Picture picture{kScreenWidth, kScreenHeight, {}};
  picture.rgb.reserve(kScreenWidth * kScreenHeight);
  // The values are appended in the order the screen gives them, which must be rows from the top,
  // left to right, to agree with the picture's layout.
  for (std::uint8_t value : screen.pixels()) {
    // Value 0 takes the background colour, so the same pixels give another picture when the
    // background changes.
    picture.rgb.push_back(pixelRgb(value, screen.background()));
  }
  return picture;
}

Picture renderText(const Screen& screen) {
  constexpr int width = kTextColumns * 8;
  Picture picture{width, kRows * 8, std::vector<std::uint32_t>(width * kRows * 8, kTextPaper)};
  // Text rows and columns count from 1 but pixels from 0, hence the subtractions below.
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      // Text on a page that is not shown stays out of the picture.
      const auto& rows = glyph(screen.textCell(screen.shownPage(), row, column));
      for (int r = 0; r < 8; ++r) {
        for (int b = 0; b < 8; ++b) {
          if ((rows[static_cast<std::size_t>(r)] >> (7 - b)) & 1) {
            // Row 2, column 3 with r = 1 and b = 4 lands at y = 9, x = 20.
            const int y = 8 * (row - 1) + r;
            const int x = 8 * (column - 1) + b;
            picture.rgb[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] =
                kTextInk;
          }
        }
      }
    }
  }
  return picture;
}

}  // namespace

// A byte cannot index past the 256 entries, so no range test is needed.
std::string pcCharToUtf8(std::uint8_t c) {
  return toUtf8(kPcToUnicode[c]);
}

Picture render(const Screen& screen) {
  // Any mode other than Graphics is drawn as text.
  return screen.mode() == ScreenMode::Graphics ? renderGraphics(screen) : renderText(screen);
}

std::string dump(const Screen& screen) {
  std::string out;
  if (screen.mode() == ScreenMode::Graphics) {
    out.reserve((kScreenWidth + 1) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
      // The digits are pixel values, not colours, so a change of background does not show in a
      // graphics dump.
      for (int x = 0; x < kScreenWidth; ++x) out += static_cast<char>('0' + screen.readPixel(x, y));
      out += '\n';
    }
    return out;
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      // A character takes one to three bytes, so lines of a text dump can differ in byte length
      // though each holds kTextColumns characters.
      out += pcCharToUtf8(screen.textCell(screen.shownPage(), row, column));
    }
    out += '\n';
  }
  return out;
}

}  // namespace platform
