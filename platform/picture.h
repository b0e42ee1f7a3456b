#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Screen;

// The picture as the player sees it, unscaled: 320x200 for the graphics
// screen, 640x200 for the 80-column text screen (the page shown), one
// 0xRRGGBB value per pixel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};
Picture render(const Screen& screen);

// The raw screen as text: for the graphics screen 200 lines of 320 digits
// 0..3; for the text screen 25 lines of 80 characters in UTF-8, each PC
// character as its Unicode look-alike. Each line ends in "\n".
std::string dump(const Screen& screen);

// The Unicode look-alike of a PC character, as UTF-8 (196 is "─").
std::string pcCharToUtf8(std::uint8_t c);

}  // namespace platform
