#include "content/status_line.h"

#include <algorithm>

#include "content/tables.h"
#include "content/texts.h"
#include "platform/screen.h"

namespace content {
namespace {

constexpr int kStatusRow = 25;
constexpr int kNameColumn = 1;
constexpr int kMenColumn = 22;
constexpr int kScoreLabelColumn = 26;
constexpr int kScoreColumn = 32;
constexpr int kMostMenShown = 3;

}  // namespace

void writeStatusLine(platform::Screen& screen, int room, long score) {
  screen.locate(kStatusRow, kNameColumn);
  screen.write(roomName(room));
  screen.locate(kStatusRow, kScoreLabelColumn);
  screen.write(kScoreLabel);
  screen.writeNumber(score);
  screen.locate(1, 1);
}

void writeStatusScore(platform::Screen& screen, long score) {
  screen.locate(kStatusRow, kScoreColumn);
  screen.writeNumber(score);
}

// The man in play is not shown; each spare man stands 6 pixels right of the
// last, his start pixel on row 192.
void drawSpareMen(platform::Screen& screen, int lives) {
  screen.locate(kStatusRow, kMenColumn);
  screen.write("    ");
  const int men = std::min(lives - 1, kMostMenShown);
  for (int i = 1; i <= men; ++i) {
    screen.setPixel(176 + 6 * i, 192, 0);
    screen.drawOutline(manIcon());
  }
}

}  // namespace content
