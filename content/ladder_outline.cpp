#include "content/ladder_outline.h"

#include <algorithm>

#include "platform/screen.h"

namespace content {

namespace {
// More frames than this would only run on below the bottom of the screen.
constexpr int kMostLadderFrames = platform::kScreenHeight / 3 + 1;
}  // namespace

std::string ladderOutline(int frames, int colour) {
  std::string outline(1, 'C');
  outline += std::to_string(colour);
  for (int i = 0; i < std::min(frames, kMostLadderFrames); ++i) outline += "R6D3L6U3D3";
  return outline;
}

}  // namespace content
