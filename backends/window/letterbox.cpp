/*
 * Fits the picture and its window by integer arithmetic, clamping sizes and factors so that small
 * outputs still give usable values.
 */
#include "backends/window/letterbox.h"

#include <algorithm>

namespace backends::window {

Box aspectBox(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  Box b;
  if (static_cast<long long>(width) * 3 >= static_cast<long long>(height) * 4) {
    b.h = height;
    // Rounds to the nearest pixel: 1920x1080 gives a box 1440 wide with x = 240.
    b.w = std::min(width, static_cast<int>((static_cast<long long>(height) * 4 + 1) / 3));
  } else {
    b.w = width;
    b.h = std::min(height, static_cast<int>((static_cast<long long>(width) * 3 + 2) / 4));
  }
  b.x = (width - b.w) / 2;
  b.y = (height - b.h) / 2;
  return b;
}

Prescale prescaleFor(int picW, int picH, const Box& box, int maxTexture) {
  Prescale p;
  if (picW <= 0 || picH <= 0) return p;
  // Rounds up, so 1440 over 320 gives 5, not 4.
  p.x = std::max(1, (box.w + picW - 1) / picW);
  p.y = std::max(1, (box.h + picH - 1) / picH);
  if (maxTexture > 0) {
    p.x = std::max(1, std::min(p.x, maxTexture / picW));
    p.y = std::max(1, std::min(p.y, maxTexture / picH));
  }
  return p;
}

Size windowSizeForScale(int scale) {
  scale = std::clamp(scale, 1, 16);
  return {320 * scale, 240 * scale};
}

int scaleForDisplay(int usableW, int usableH) {
  // For 1920x1080 the width allows 5 and the height 4, so the scale is 4.
  int byWidth = usableW * 9 / 10 / 320;
  int byHeight = usableH * 9 / 10 / 240;
  return std::clamp(std::min(byWidth, byHeight), 1, 16);
}

}  // namespace backends::window
