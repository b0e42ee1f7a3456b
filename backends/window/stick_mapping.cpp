#include "backends/window/stick_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace backends::window {

namespace {

struct Knot {
  double deflection;  // -1 full left/up .. 1 full right/down
  double count;
};
// The rest position ends at 40% either way: the knots there lie on the
// rounding edges of 20 and 120, half a raw step past 40%, so both sides tip
// over at the same push and a push of exactly 40% still rests.
constexpr double kRestEdge = 13107.5 / 32767.0;
constexpr std::array<Knot, 5> kKnots{
    {{-1.0, 0}, {-kRestEdge, 19.5}, {0.0, 70}, {kRestEdge, 120.5}, {1.0, 255}}};

}  // namespace

int axisReading(int raw) {
  double d = std::clamp(raw / 32767.0, -1.0, 1.0);
  for (std::size_t i = 1; i < kKnots.size(); ++i) {
    const Knot& a = kKnots[i - 1];
    const Knot& b = kKnots[i];
    if (d <= b.deflection) {
      double f = (d - a.deflection) / (b.deflection - a.deflection);
      return static_cast<int>(std::lround(a.count + f * (b.count - a.count)));
    }
  }
  return 255;
}

platform::StickState stickFromPad(const PadReading& pad) {
  platform::StickState s;
  s.present = true;
  s.x = axisReading(pad.leftX);
  s.y = axisReading(pad.leftY);
  if (pad.left != pad.right) s.x = pad.left ? 0 : 255;
  if (pad.up != pad.down) s.y = pad.up ? 0 : 255;
  s.button1 = pad.south;
  return s;
}

}  // namespace backends::window
