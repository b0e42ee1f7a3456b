#include "backends/window/scaling_mode.h"

#include <algorithm>

#include "platform/screen.h"

namespace backends::window {

Box boxForScaling(Scaling scaling, int outW, int outH, int picW, int picH) {
  if (scaling != Scaling::Integer || picW <= 0 || picH <= 0) return aspectBox(outW, outH);
  // The text screen is twice as wide as the graphics screen in pixels but
  // the same size on the monitor: its rows are doubled.
  const int rowFactor = std::max(1, picW / platform::kScreenWidth);
  const int tall = picH * rowFactor;
  const int k = std::max(1, std::min(outW / picW, outH / tall));
  Box b;
  b.w = picW * k;
  b.h = tall * k;
  b.x = (outW - b.w) / 2;
  b.y = (outH - b.h) / 2;
  return b;
}

}  // namespace backends::window
