#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "content/texts.h"
#include "frontend/menu.h"
#include "frontend/run.h"
#include "platform/platform.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"
#include "trace_reader.h"

// Control and sound changed outside the game (as the window's options screen
// changes them) become the game's own: at the menu, which shows them as C
// and S do, and in play, from the next tick.
namespace frontend_test {
namespace {

// The headless machine, on which the player changes control or sound when
// the front end first says it waits for `when`.
struct ChangeOutside final : platform::Backend {
  ChangeOutside(const std::string& script, platform::Awaiting at, platform::PlaySettings made)
      : inner(backends::headless::parseScript(script)), when(at), change(made) {}
  void pump(platform::Input& input, const platform::GameClock& clock) override {
    inner.pump(input, clock);
  }
  void sleepUntil(platform::Input& input, const platform::GameClock& clock) override {
    inner.sleepUntil(input, clock);
  }
  double idle(platform::Input& input, const platform::GameClock& clock) override {
    return inner.idle(input, clock);
  }
  void keyAwaited(platform::Input& input, const platform::GameClock& clock) override {
    inner.keyAwaited(input, clock);
  }
  void present(const platform::Screen& s) override {
    inner.present(s);
    if (taken && !menuSoundLine) {
      menuSoundLine = testing_support::cellText(s, frontend::kMenuSoundRow, 10,
                                                static_cast<int>(content::kMenuSoundOff.size()));
    }
  }
  void awaiting(platform::Awaiting what) override {
    if (what == when && !told) {
      told = true;
      waiting = true;
    }
  }
  bool playChangeWaiting() const override { return waiting; }
  platform::PlaySettings takePlayChange() override {
    taken = waiting;
    waiting = false;
    return taken ? change : platform::PlaySettings{};
  }

  backends::headless::HeadlessBackend inner;
  platform::Awaiting when;
  platform::PlaySettings change;
  bool told = false;
  bool waiting = false;
  bool taken = false;
  std::optional<std::string> menuSoundLine;  // as first shown after the change
};

TEST(PlayChange, ControlAndSoundChangedOutsideAreTheGamesOwn) {
  struct Case {
    const char* what;
    platform::Awaiting when;
    platform::PlaySettings change;
    bool soundOn;
    bool joystickMode;
    std::optional<std::string_view> menuLine;  // the sound line the menu shows then
  };
  using platform::Awaiting;
  const Case cases[] = {
      {"sound off at the menu",
       Awaiting::Menu,
       {std::nullopt, false},
       false,
       true,
       content::kMenuSoundOff},
      {"keyboard at the menu",
       Awaiting::Menu,
       {false, std::nullopt},
       true,
       false,
       content::kMenuSoundOn},
      {"sound off in play", Awaiting::Play, {std::nullopt, false}, false, true, std::nullopt},
      {"keyboard in play", Awaiting::Play, {false, std::nullopt}, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    std::ostringstream traceText;
    ChangeOutside backend("key Enter\nframes 2\nkey p\nkey 1\nwait 2000\nkey Esc\nkey Esc\n",
                          c.when, c.change);
    platform::Platform platform(backend);
    platform.setTrace(&traceText);
    EXPECT_EQ(frontend::run(platform, dir.path()), 0) << c.what;
    ASSERT_TRUE(backend.taken) << c.what << ": the game never took the change";
    std::vector<TraceRecord> ticks;
    for (const TraceRecord& r : readTrace(traceText.str()))
      if (r.isTick()) ticks.push_back(r);
    ASSERT_GT(ticks.size(), 10u) << c.what;
    // In play the change is there from the tick after it; at the menu from the first.
    const TraceRecord& tick = ticks[c.when == Awaiting::Play ? 1 : 0];
    EXPECT_EQ(tick.flag("soundOn"), c.soundOn) << c.what;
    EXPECT_EQ(tick.flag("joystickMode"), c.joystickMode) << c.what;
    EXPECT_EQ(ticks.back().flag("soundOn"), c.soundOn) << c.what;
    if (c.menuLine) {
      ASSERT_TRUE(backend.menuSoundLine) << c.what;
      EXPECT_EQ(*backend.menuSoundLine, *c.menuLine) << c.what;
    }
  }
}

}  // namespace
}  // namespace frontend_test
