#include <string>

#include "platform/font8x8.h"
#include "platform/screen.h"

namespace platform {

namespace {

// A numeric field holds the whole number, right-aligned. A number too wide
// for its field is written whole behind a '%', as the PC's formatted print did.
std::string numericField(const Screen::Item& item, std::size_t width) {
  const std::string digits = item.isNumber ? std::to_string(item.number) : item.text;
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

// A text field is the string left-aligned, padded with spaces or cut. A number
// given for a text field shows in the number format.
std::string textField(const Screen::Item& item, std::size_t width) {
  std::string text = item.isNumber ? formatNumber(item.number) : item.text;
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::string formatNumber(long value) {
  std::string text(value < 0 ? "" : " ");
  text += std::to_string(value);
  text += ' ';
  return text;
}

void Screen::newLine() {
  cursorColumn_ = 1;
  // The screen never scrolls: the line after row 25 does not exist.
  if (cursorRow_ >= kRows) {
    pastBottom_ = true;
    return;
  }
  ++cursorRow_;
}

void Screen::putChar(std::uint8_t c) {
  if (pastBottom_) return;
  if (mode_ == ScreenMode::Graphics) {
    // A character owns all 64 pixels of its cell: glyph in white, the rest black.
    const auto& rows = glyph(c);
    const int left = 8 * (cursorColumn_ - 1);
    const int top = 8 * (cursorRow_ - 1);
    for (int r = 0; r < 8; ++r) {
      for (int b = 0; b < 8; ++b)
        putPixel(left + b, top + r, (rows[static_cast<std::size_t>(r)] >> (7 - b)) & 1 ? 3 : 0);
    }
  } else {
    text_[static_cast<std::size_t>(writePage_)]
         [static_cast<std::size_t>(cursorRow_ - 1) * kTextColumns +
          static_cast<std::size_t>(cursorColumn_ - 1)] = c;
    if (writePage_ == shownPage_) changed_.markPixel(8 * (cursorColumn_ - 1), 8 * (cursorRow_ - 1));
    touch();
  }
  if (++cursorColumn_ > columns()) newLine();
}

void Screen::write(std::string_view text, bool endLine) {
  const int roomLeft = columns() - cursorColumn_ + 1;
  if (!pastBottom_ && cursorColumn_ != 1 && roomLeft >= 0 &&
      text.size() > static_cast<std::size_t>(roomLeft)) {
    newLine();
  }
  for (char c : text) putChar(static_cast<std::uint8_t>(c));
  if (endLine && !pastBottom_) newLine();
}

void Screen::writeNumber(long value, bool endLine) {
  write(formatNumber(value), endLine);
}

void Screen::writeFormatted(std::string_view templ, std::initializer_list<Item> items,
                            bool endLine) {
  std::string out;
  auto next = items.begin();
  std::size_t i = 0;
  while (i < templ.size()) {
    if (templ[i] == '#') {
      std::size_t end = i;
      while (end < templ.size() && templ[end] == '#') ++end;
      // The write stops at the first field left without an item; spare items are dropped.
      if (next == items.end()) break;
      out += numericField(*next++, end - i);
      i = end;
      continue;
    }
    if (templ[i] == '\\') {
      std::size_t close = i + 1;
      while (close < templ.size() && templ[close] == ' ') ++close;
      if (close < templ.size() && templ[close] == '\\') {
        if (next == items.end()) break;
        out += textField(*next++, close - i + 1);
        i = close + 1;
        continue;
      }
    }
    out += templ[i++];
  }
  write(out, endLine);
}

}  // namespace platform
