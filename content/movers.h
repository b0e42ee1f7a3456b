#pragma once

#include <array>

namespace content {

// Room 5's three mover bars: where each starts and the row it runs along.
// A hero standing on a bar has his heroY 12 above its row.
struct MoverBar {
  int startX;
  int row;
};

inline constexpr std::array<MoverBar, 3> kMoverBars{{{86, 23}, {136, 96}, {114, 185}}};

}  // namespace content
