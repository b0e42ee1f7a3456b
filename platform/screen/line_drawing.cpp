#include <algorithm>
#include <cstdlib>

#include "platform/screen.h"

namespace platform {

void Screen::line(int x1, int y1, int x2, int y2, int colour) {
  // The pen keeps the end point as given, even when the line was clamped.
  pen_ = {x2, y2};
  // Lines that run off the screen are drawn along its edge, never rejected:
  // full-width floors are drawn from x = 0 to x = 320.
  x1 = std::clamp(x1, 0, kScreenWidth - 1);
  x2 = std::clamp(x2, 0, kScreenWidth - 1);
  y1 = std::clamp(y1, 0, kScreenHeight - 1);
  y2 = std::clamp(y2, 0, kScreenHeight - 1);

  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int stepX = x2 >= x1 ? 1 : -1;
  const int stepY = y2 >= y1 ? 1 : -1;
  const bool yMajor = dy >= dx;
  const int major = yMajor ? dy : dx;
  const int minor = yMajor ? dx : dy;

  for (int k = 0; k <= major; ++k) {
    const int across = major == 0 ? 0 : (major / 2 + k * minor) / major;
    if (yMajor) {
      putPixel(x1 + across * stepX, y1 + k * stepY, colour);
    } else {
      putPixel(x1 + k * stepX, y1 + across * stepY, colour);
    }
  }
}

void Screen::boxOutline(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x2, y1, x2, y2, colour);
  line(x2, y2, x1, y2, colour);
  line(x1, y2, x1, y1, colour);
  // As on the PC, the last point referenced is the second corner.
  pen_ = {x2, y2};
}

void Screen::filledBox(int x1, int y1, int x2, int y2, int colour) {
  pen_ = {x2, y2};
  // Unlike a line, a box is cut at the screen's edge: its off-screen part is simply not there.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) putPixel(x, y, colour);
  }
}

}  // namespace platform
