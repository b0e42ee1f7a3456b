/*
 * Plays one little game twice and compares what it noted. The first run uses LiveBackend, which
 * hands over inputs by look number, while a Recorder set as the platform's input tap gathers
 * script text. The second run feeds that text through parseScript to a HeadlessBackend. Each note
 * carries the game time and the count of ended ticks, so an input replayed at another moment shows
 * up as a different line. Further tests cover the recording's opening lines, its settings and the
 * exactness of its game times.
 */
#include "backends/headless/recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "platform/platform.h"

namespace backends::headless {
namespace {

// Something that reaches the platform from outside at a given look (every
// pump, sleep and idle is one), as a player's keys and pad reach a window
// whenever they happen.
struct Arrival {
  enum class What { Key, Stick, PadGone, Button, Close };
  // Counted from 1, since deliver() raises its counter before it compares; an arrival at look 0
  // would never land.
  long look;
  What what;
  std::string key;
  int x = 0;
  int y = 0;
  bool down = false;
};

using What = Arrival::What;

Arrival key(long look, std::string k) {
  return {look, What::Key, std::move(k)};
}
Arrival stick(long look, int x, int y) {
  return {look, What::Stick, "", x, y};
}
Arrival button(long look, bool down) {
  return {look, What::Button, "", 0, 0, down};
}
Arrival padGone(long look) {
  return {look, What::PadGone, ""};
}
Arrival closeWindow(long look) {
  return {look, What::Close, ""};
}

// A live backend: arrivals land whenever their look comes, and a key wait
// lasts a fraction of a millisecond of game time, as real time would make it.
class LiveBackend final : public platform::Backend {
 public:
  explicit LiveBackend(std::vector<Arrival> arrivals) : arrivals_(std::move(arrivals)) {}

  void pump(platform::Input& input, const platform::GameClock&) override { deliver(input); }
  void sleepUntil(platform::Input& input, const platform::GameClock&) override { deliver(input); }
  // Hands over input first, then returns a time 3.7 ms past the clock's. Times off the whole
  // millisecond make the recording carry fractions.
  double idle(platform::Input& input, const platform::GameClock& clock) override {
    deliver(input);
    return clock.gameMs + 3.7;
  }
  void present(const platform::Screen&) override {}

 private:
  // The player gives up on a game that waits for a key no one presses.
  static constexpr long kLastLook = 3000;

  void deliver(platform::Input& input) {
    // Looks 1 to 3000 are served and the next one throws. The exception passes up through the
    // platform call into playLittleGame, so a case that runs out of keys ends with a quit note
    // instead of hanging.
    if (++looks_ > kLastLook) throw platform::QuitRequested{};
    // The whole list is gone through at every look, so arrivals with the same look land together
    // in list order. That is how eighteen "r" keys come in one call at look 3.
    for (const Arrival& a : arrivals_) {
      if (a.look != looks_) continue;
      switch (a.what) {
        case What::Key:
          input.keys.push(a.key);
          break;
        case What::Stick:
          input.stick.present = true;
          input.stick.x = a.x;
          input.stick.y = a.y;
          break;
        case What::PadGone:
          // Replaces presence, axes and button in one go, so nothing of the old pad's state is
          // left over.
          input.stick = platform::StickState{};
          break;
        case What::Button:
          input.stick.button1 = a.down;
          break;
        case What::Close:
          // Leaves at once: arrivals listed after this one for the same look are not delivered.
          throw platform::QuitRequested{};
      }
    }
  }

  std::vector<Arrival> arrivals_;
  long looks_ = 0;
};

// A little game that reads its input in every way the real one does and
// writes down everything it got and when. It ends by itself on "!".
std::vector<std::string> playLittleGame(platform::Platform& p) {
  // Kept outside the try block so that the notes made before a quit are still returned.
  std::vector<std::string> log;
  auto note = [&](const std::string& what) {
    // Read when the note is made. For a key wait the argument is worked out first, so the note
    // shows the time after the wait.
    log.push_back(what + " @" + std::to_string(p.nowMs()) + "/" + std::to_string(p.ticksEnded()));
  };
  p.enableButtons();
  try {
    for (int tick = 0; tick < 80; ++tick) {
      // Both polls run, left to right, before the loop body. If the first gives "!", a key taken
      // by the second is never noted.
      for (const std::string& k : {p.pollKey(), p.pollKey()}) {
        if (!k.empty()) note("key " + k);
        if (k == "!") return log;
      }
      const int x = p.readAxis(0);
      const int y = p.readAxis(1);
      note("stick " + std::to_string(x) + " " + std::to_string(y) + " button " +
           std::to_string(p.buttonTest()));
      // Happens in ticks 10, 30, 50 and 70. A "!" taken here is only noted; the game ends on one
      // that a poll returns.
      if (tick % 20 == 10) note("waited for " + p.waitKey());
      if (tick == 30) p.waitCounts(700);
      if (tick == 50) p.flushKeys();
      if (tick == 55) p.waitUntilMs(p.nowMs() + 1.0 / 3.0);
      p.endTick();
    }
  } catch (const platform::QuitRequested&) {
    note("quit");
  }
  return log;
}

struct Recorded {
  std::string script;
  std::vector<std::string> log;
};

// Records one live run and returns its script together with its log. The recorder is started
// before it becomes the tap, so the header comes ahead of any input. The last note then decides
// the ending: a quit is recorded with quit(), a game that ended by itself with finish().
Recorded recordLive(const std::vector<Arrival>& arrivals, platform::PlaySettings settings = {}) {
  LiveBackend live(arrivals);
  platform::Platform platform(live);
  Recorded out;
  Recorder recorder([&](std::string_view text) { out.script += text; });
  recorder.start({"mopster", "today", 100, std::nullopt, settings});
  platform.setInputTap(&recorder);
  out.log = playLittleGame(platform);
  // A prefix test, because note() adds the time and tick count after the word.
  if (!out.log.empty() && out.log.back().starts_with("quit")) {
    recorder.quit();
  } else {
    recorder.finish();
  }
  return out;
}

std::vector<std::string> replay(const std::string& script) {
  HeadlessBackend backend(parseScript(script));
  platform::Platform platform(backend);
  return playLittleGame(platform);
}

std::vector<Arrival> concat(std::vector<Arrival> first, const std::vector<Arrival>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(Recording, TheReplayGetsEveryInputAtTheSameMoment) {
  struct Case {
    std::string name;
    std::vector<Arrival> arrivals;
  };
  const std::vector<Case> cases = {
      {"a key between two reads of the same game time", {key(2, "a"), key(9, "b"), key(300, "!")}},
      {"keys while the game waits for one, at a fraction of a millisecond",
       {key(80, "w"), key(140, "!")}},
      {"a key during a long empty wait",
       {key(62, "x"), key(90, "y"), key(110, "z"), key(175, "c"), key(400, "!")}},
      {"a held key repeating into a full buffer, then a flush",
       concat(std::vector<Arrival>(18, key(3, "r")),
              {key(55, std::string("\0K", 2)), key(250, "q"), key(252, "q"), key(254, "q"),
               key(260, "!")})},
      {"every key the language names",
       {key(5, std::string("\0H", 2)), key(6, std::string("\0P", 2)), key(7, "\x1b"), key(8, "\r"),
        key(9, " "), key(10, "#"), key(11, "\b"), key(12, "\t"), key(13, std::string("\0;", 2)),
        key(14, "~"), key(100, "!")}},
      {"stick moves, the button and a pad that leaves while held",
       {stick(4, 200, 10), stick(5, 201, 10), button(9, true), stick(30, 300, -4), padGone(60),
        stick(90, 70, 70), button(91, false), padGone(120), key(200, "!")}},
      {"the button of a pad that gives no stick reading first",
       {button(1, true), stick(2, 0, 0), button(40, false), key(100, "!")}},
      {"a window closed in the middle of a tick", {key(20, "a"), closeWindow(77)}},
      {"a window closed during a key wait", {closeWindow(70)}},
  };
  for (const Case& c : cases) {
    const Recorded live = recordLive(c.arrivals);
    // Two nearly empty logs would match without proving anything, so the live run must first have
    // noted more than three things.
    ASSERT_GT(live.log.size(), 3u) << c.name;
    std::vector<std::string> replayed;
    try {
      replayed = replay(live.script);
    } catch (const std::exception& e) {
      // A script that cannot be replayed fails its own case with the text shown, and the other
      // cases still run.
      ADD_FAILURE() << c.name << ": " << e.what() << "\n" << live.script;
      continue;
    }
    EXPECT_EQ(joined(replayed), joined(live.log)) << c.name << "; the recording:\n" << live.script;
  }
}

TEST(Recording, StartsWithItsHeaderAndTheSettingsTheReplayObeys) {
  struct Case {
    platform::PlaySettings settings;
    std::string lines;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{false, std::nullopt}, "control keyboard\n"},
      {{true, false}, "control joystick\nsound off\n"},
      {{std::nullopt, true}, "sound on\n"},
  };
  for (const Case& c : cases) {
    const std::string script = recordLive({key(3, "!")}, c.settings).script;
    // Finds the replay line and steps past its newline, to the first character after the header
    // comments. With no settings the expected text is empty, and the checks on the optionals below
    // do the work.
    const std::size_t body = script.find("\n", script.find("# replay: ")) + 1;
    EXPECT_TRUE(script.starts_with("# mopster recording, begun today\n")) << script;
    EXPECT_EQ(script.substr(body, c.lines.size()), c.lines) << script;
    const platform::PlaySettings obeyed = HeadlessBackend(parseScript(script)).playSettings();
    EXPECT_EQ(obeyed.joystickControl, c.settings.joystickControl) << script;
    EXPECT_EQ(obeyed.soundOn, c.settings.soundOn) << script;
  }
}

TEST(Recording, GameTimesReadBackExactly) {
  // Compared for equality, not nearness. 0.1 + 0.2 is not the same double as 0.3, so its text
  // needs all its digits, and 5e-324 is the smallest positive double. The script takes no
  // exponents, so even that one has to be written out as a plain decimal.
  for (double ms : {0.0, 25.0, 1.0 / 3.0, 1234567.891, 0.1 + 0.2, 999999999.0, 5e-324}) {
    const Script script = parseScript("at " + exactMs(ms));
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].ms, ms) << exactMs(ms);
  }
}

}  // namespace
}  // namespace backends::headless
