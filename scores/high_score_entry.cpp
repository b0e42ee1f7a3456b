#include "scores/high_score_entry.h"

#include <string>

#include "content/texts.h"
#include "platform/backend.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "scores/high_score_file.h"
#include "scores/high_scores.h"

namespace scores {

namespace {
// A name is at most ten keys long.
constexpr std::size_t kNameKeys = 10;

// HS.DAT must give every name back as it was typed. A comma would end the
// name there, the end-of-file mark the whole table, and a double quote before
// anything but blanks would be read as the start of a quoted name.
bool canCarry(const std::string& name, char c) {
  if (c == ',' || c == kEndOfFileMark) return false;
  return c != '"' || name.find_first_not_of(" \t") != std::string::npos;
}
}  // namespace

int placeFor(const HighScores& table, long score) {
  // A score equal to one in the table goes below it.
  for (int place = 1; place <= kPlaces; ++place) {
    if (table.hiScore(place) < score) return place;
  }
  return 0;
}

std::string enterName(platform::Platform& platform, int place) {
  bool closed = false;
  std::string name = enterName(platform, place, closed);
  if (closed) throw platform::QuitRequested{};
  return name;
}

std::string enterName(platform::Platform& platform, int place, bool& closed) {
  closed = false;
  auto& screen = platform.screen();
  screen.clear();
  screen.locate(10, 12);
  screen.write(content::kHighScore, true);
  screen.locate(15, 12);
  screen.write(" #");
  screen.writeNumber(place);
  screen.write(" - ");
  screen.setCursorVisible(true);

  std::string name;
  for (;;) {
    std::string key;
    try {
      key = platform.waitKey();
    } catch (const platform::QuitRequested&) {
      closed = true;
      break;
    }
    // Keys without a character of their own (arrows, function keys) add nothing.
    if (key.size() != 1) continue;
    const char c = key[0];
    if (!canCarry(name, c)) continue;
    if (c == platform::keys::kEnter) break;
    if (c == platform::keys::kBackspace) {
      if (name.empty()) continue;
      screen.locate(0, screen.cursorColumn() - 1);
      screen.write(" ");
      screen.locate(0, screen.cursorColumn() - 1);
      name.pop_back();
      continue;
    }
    screen.write(key);
    name += c;
    if (name.size() == kNameKeys) break;
  }
  return name;
}

void insertEntry(HighScores& table, int place, const std::string& name, long score) {
  if (place < 1 || place > kPlaces) return;
  for (int j = kPlaces - 1; j >= place; --j) {
    table.hiName(j + 1) = table.hiName(j);
    table.hiScore(j + 1) = table.hiScore(j);
  }
  table.hiName(place) = name;
  table.hiScore(place) = score;
}

}  // namespace scores
