#pragma once

#include <initializer_list>
#include <optional>

#include "platform/bit_block.h"

namespace platform {
class Platform;
class Screen;
}  // namespace platform

namespace frontend {

// A figure of a halftime show. Positions and steps may hold half pixels; the
// block goes to the position rounded, halves away from zero.
struct Figure {
  const platform::BitBlock* block = nullptr;
  double x = 0;
  double y = 0;
  double dx = 0;
  double dy = 0;

  int shownX() const;
  int shownY() const;
  // Exclusive-or placement: placing twice at one spot leaves no trace.
  void place(platform::Screen& screen) const;
  // Off at the old spot, one step, on at the new one.
  void move(platform::Screen& screen);
  void setSteps(double newDX, double newDY) {
    dx = newDX;
    dy = newDY;
  }
};

// The end of a show frame, with the figures as they are shown.
void endShowFrame(platform::Platform& platform, int frame, const Figure& hero,
                  std::initializer_list<const Figure*> robots, std::optional<int> barX = {});

}  // namespace frontend
