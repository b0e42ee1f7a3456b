/*
 * Turns the browser's axis and button lists into the window's pad reading, treating whatever a pad
 * does not report as at rest.
 */
#include "backends/web/browser_pad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace backends::web {

namespace {

constexpr std::size_t kSouth = 0;
constexpr std::size_t kUp = 12;
constexpr std::size_t kDown = 13;
constexpr std::size_t kLeft = 14;
constexpr std::size_t kRight = 15;

int rawAxis(std::span<const double> axes, std::size_t i) {
  // A missing, infinite or NaN axis reads as centred; lround has no defined result for NaN.
  if (i >= axes.size() || !std::isfinite(axes[i])) return 0;
  // Full tilt gives 32767 either way, and 0.5 gives 16383.5, rounded to 16384.
  return static_cast<int>(std::lround(std::clamp(axes[i], -1.0, 1.0) * 32767.0));
}

bool held(std::span<const bool> buttons, std::size_t i) {
  return i < buttons.size() && buttons[i];
}

}  // namespace

backends::window::PadReading padFromGamepad(std::span<const double> axes,
                                            std::span<const bool> buttons) {
  backends::window::PadReading r;
  r.leftX = rawAxis(axes, 0);
  r.leftY = rawAxis(axes, 1);
  r.south = held(buttons, kSouth);
  r.up = held(buttons, kUp);
  r.down = held(buttons, kDown);
  r.left = held(buttons, kLeft);
  r.right = held(buttons, kRight);
  return r;
}

}  // namespace backends::web
