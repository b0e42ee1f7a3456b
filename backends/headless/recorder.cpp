/*
 * Writes a run down as script commands while it is played. look() keeps count of the reads and the
 * game time; each event goes through emit(), which writes the wait since the last command, then
 * the command itself. The stick and button are compared with what a replay would hold at that
 * point, so a line is written only where the two differ.
 */
#include "backends/headless/recorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>

#include "app/file_system.h"
#include "backends/headless/script.h"

namespace backends::headless {
namespace {

constexpr int kAxisMax = 255;

std::string stickLine(int x, int y) {
  return "stick " + std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

// Without a precision, to_chars gives the shortest digits that read back as the same double. Fixed
// form avoids an exponent but can be long, over 300 digits for the largest values, hence the
// buffer.
std::string exactMs(double ms) {
  std::array<char, 400> buffer{};
  auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), ms, std::chars_format::fixed);
  if (error != std::errc{}) return "0";
  return std::string(buffer.data(), end);
}

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (!app::utcTime(now, parts)) return "an unknown date";
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text.data();
}

void Recorder::start(const RecordingHeader& header) {
  write_(headerLines(header));
}

// The read is counted before the time is compared, so the read that first sees a new time belongs
// to readsAtFirstLookNow_.
void Recorder::look(const platform::GameClock& clock, bool read) {
  if (read) ++now_.reads;
  if (!looked_ || clock.gameMs != now_.gameMs) readsAtFirstLookNow_ = now_.reads;
  looked_ = true;
  now_.gameMs = clock.gameMs;
}

// Suppose the sixth read is the first look at 20 ms and a seventh follows there: the result is "at
// 20", then "reads 1", from 7 - 6. If the time has not moved, reads are counted from the last
// command instead.
std::string Recorder::holdUntilNow(long moreReads) const {
  std::string lines;
  long from = written_.reads;
  if (now_.gameMs != written_.gameMs) {
    // `at` lets the script go on at the first look at this game time.
    lines += "at " + exactMs(now_.gameMs) + "\n";
    from = readsAtFirstLookNow_;
  }
  const long reads = now_.reads + moreReads - from;
  if (reads > 0) lines += "reads " + std::to_string(reads) + "\n";
  return lines;
}

void Recorder::emit(const std::string& command) {
  write_(holdUntilNow() + command + "\n");
  // Moved after the wait is worked out, which is measured from the old point.
  written_ = now_;
}

void Recorder::keyTaken(const std::string& key) {
  std::optional<std::string> name = keyName(key);
  // Every key a window or a script gives has a name; anything else is kept
  // as a comment, so the file still reads as a script.
  emit(name ? "key " + *name : "# a key without a name was taken here");
}

void Recorder::stickSampled(const platform::StickState& stick, int keptX, int keptY) {
  const int x = stick.present ? std::clamp(stick.x, 0, kAxisMax) : keptX;
  const int y = stick.present ? std::clamp(stick.y, 0, kAxisMax) : keptY;
  // Until the recording has given a stick line, a replay has no stick and keeps the same values as
  // the game.
  const int replayX = replayStick_.present ? replayStick_.x : keptX;
  const int replayY = replayStick_.present ? replayStick_.y : keptY;
  if (x == replayX && y == replayY) return;
  emit(stickLine(x, y));
  replayStick_.present = true;
  replayStick_.x = x;
  replayStick_.y = y;
}

void Recorder::buttonTested(bool held, int sampledX, int sampledY) {
  const bool replayHeld = replayStick_.present && replayStick_.button1;
  if (held == replayHeld) return;
  if (held && !replayStick_.present) {
    // The button counts only with a stick there; it holds the latest readings.
    emit(stickLine(sampledX, sampledY));
    replayStick_.present = true;
    replayStick_.x = sampledX;
    replayStick_.y = sampledY;
  }
  // After a stick line just written, written_ equals now_, so no wait comes between the two.
  emit(held ? "button 1" : "button 0");
  replayStick_.button1 = held;
}

void Recorder::quit() {
  emit("quit");
}

void Recorder::finish() {
  // The extra read makes the count at least 1, so the script always closes with a wait.
  write_("# the game ended by itself here\n" + holdUntilNow(1));
}

}  // namespace backends::headless
