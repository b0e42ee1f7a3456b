#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bit_block.h"
#include "platform/changed_area.h"

// The emulated display: a four-colour 320x200 graphics screen with a 40x25
// character grid over it, and an 80x25 text screen with two pages. Every
// picture of the game goes through these operations, and the rules of play
// read pixel values back, so each operation sets exactly the pixels it names.
// Calls the game never makes (pixels off the screen, colours above 3, rows
// outside the grid) are clipped: nothing is ever written outside memory.
namespace platform {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kRows = 25;
inline constexpr int kGraphicsColumns = 40;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextPages = 2;

enum class ScreenMode { Text, Graphics };

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

class Screen {
 public:
  Screen();

  // --- modes ---------------------------------------------------------------
  // 320x200, every pixel 0, 40-column grid, cursor row 1 column 1, pen (160,100).
  void enterGraphics();
  // 80x25 text screen writing `writePage` while `shownPage` is displayed; the
  // written page is cleared, cursor row 1 column 1.
  void enterText(int writePage, int shownPage);
  void showPage(int page);
  // The screen the program leaves behind: 80x25 text, cleared, cursor 1,1.
  void leave();
  ScreenMode mode() const { return mode_; }
  int shownPage() const { return shownPage_; }
  int writePage() const { return writePage_; }

  // Background colour 0..15 (the 16 standard colours). Palette 1 is the
  // cyan, magenta, white palette, the only one the game uses.
  void setBackground(int colour);
  void setPalette(int palette);
  int background() const { return background_; }
  int palette() const { return palette_; }

  // Graphics: every pixel 0, pen (160,100). Text: the written page blank.
  // Either way the cursor goes to row 1, column 1.
  void clear();

  // --- pixels and drawing --------------------------------------------------
  int readPixel(int x, int y) const;  // 0..3, or -1 off the screen
  void setPixel(int x, int y, int colour = 3);
  void line(int x1, int y1, int x2, int y2, int colour = 3);
  void boxOutline(int x1, int y1, int x2, int y2, int colour = 3);
  void filledBox(int x1, int y1, int x2, int y2, int colour = 3);
  void drawOutline(std::string_view commands);  // starts at the pen
  BitBlock capture(int x1, int y1, int x2, int y2) const;
  void place(int x, int y, const BitBlock& block, PlaceMode mode);
  Point pen() const { return pen_; }

  // --- text ----------------------------------------------------------------
  // Moves the cursor; 0 keeps that coordinate.
  void locate(int row, int column);
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  int columns() const { return mode_ == ScreenMode::Text ? kTextColumns : kGraphicsColumns; }

  // Writes bytes of the PC character set at the cursor. A string longer than
  // the room left on the row starts on the next row unless the cursor is in
  // column 1. `endLine` then moves to column 1 of the next row.
  void write(std::string_view text, bool endLine = false);
  // The number format: sign position (space or "-"), digits, one space.
  void writeNumber(long value, bool endLine = false);
  // Templates: a run of n '#' is a right-aligned number field; a backslash,
  // k spaces and a backslash a text field of k + 2 positions. Items fill the
  // fields in order.
  struct Item {
    Item(long n) : isNumber(true), number(n) {}
    Item(int n) : isNumber(true), number(n) {}
    Item(std::string_view s) : isNumber(false), text(s) {}
    Item(const char* s) : isNumber(false), text(s) {}
    bool isNumber;
    long number = 0;
    std::string text;
  };
  void writeFormatted(std::string_view templ, std::initializer_list<Item> items,
                      bool endLine = false);

  // --- what a backend shows ------------------------------------------------
  const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& pixels() const { return pixels_; }
  // Character byte at row 1..25, column 1..80 of a text page.
  std::uint8_t textCell(int page, int row, int column) const;
  // Grows with every change of what would be seen; backends present only
  // when it moved.
  std::uint64_t version() const { return version_; }
  // Where the picture changed since the last clearChanged(), in its own
  // pixels; a window redraws only that.
  const ChangedArea& changed() const { return changed_; }
  void clearChanged() { changed_.clear(); }

 private:
  void putPixel(int x, int y, int colour);  // clipped, no pen change
  void putChar(std::uint8_t c);
  void newLine();
  void touch() { ++version_; }
  // A change of the whole picture: its mode, page or colours.
  void touchAll() {
    touch();
    changed_.markAll();
  }

  ScreenMode mode_ = ScreenMode::Text;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::array<std::array<std::uint8_t, kRows * kTextColumns>, kTextPages> text_{};
  int writePage_ = 0;
  int shownPage_ = 0;
  int background_ = 0;
  int palette_ = 1;
  Point pen_{160, 100};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  // Set when text ran past the end of row 25: the game never scrolls, so
  // what follows is dropped until the cursor is moved again.
  bool pastBottom_ = false;
  std::uint64_t version_ = 0;
  ChangedArea changed_;
};

// The number format as text: " 250 ", "-5 ", " 0 ".
std::string formatNumber(long value);

}  // namespace platform
