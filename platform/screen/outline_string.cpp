#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/screen.h"

namespace platform {

namespace {

// Counts beyond this are no figure's; capping them keeps a stray string finite.
constexpr int kMaxCount = 9999;
// The pen stays within the range of the game's whole numbers.
constexpr std::int64_t kPenLimit = 32767;

struct Move {
  char letter;
  int dx;
  int dy;
};

constexpr std::array<Move, 8> kMoves{{
    {'U', 0, -1},
    {'D', 0, 1},
    {'L', -1, 0},
    {'R', 1, 0},
    {'E', 1, -1},
    {'F', 1, 1},
    {'G', -1, 1},
    {'H', -1, -1},
}};

int penCoordinate(std::int64_t v) {
  return static_cast<int>(std::clamp(v, -kPenLimit - 1, kPenLimit));
}

}  // namespace

void Screen::drawOutline(std::string_view commands) {
  // Every figure of the game starts with C; before that, moves draw in white.
  int colour = 3;
  std::size_t i = 0;
  while (i < commands.size()) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(commands[i])));
    ++i;
    const auto move = std::find_if(kMoves.begin(), kMoves.end(),
                                   [letter](const Move& m) { return m.letter == letter; });
    if (letter != 'C' && move == kMoves.end()) continue;  // spaces, ';' and anything unknown

    bool hasDigits = false;
    int count = 0;
    while (i < commands.size() && std::isdigit(static_cast<unsigned char>(commands[i]))) {
      count = std::min(count * 10 + (commands[i] - '0'), kMaxCount);
      hasDigits = true;
      ++i;
    }
    if (!hasDigits) count = 1;

    if (letter == 'C') {
      colour = count;
      continue;
    }
    const int toX = penCoordinate(std::int64_t{pen_.x} + std::int64_t{move->dx} * count);
    const int toY = penCoordinate(std::int64_t{pen_.y} + std::int64_t{move->dy} * count);
    line(pen_.x, pen_.y, toX, toY, colour);
  }
}

}  // namespace platform
