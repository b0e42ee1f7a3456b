#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "frontend/run.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"
#include "trace_reader.h"

namespace frontend_test {
namespace {

const char* name(platform::Awaiting what) {
  switch (what) {
    case platform::Awaiting::Play:
      return "[play]";
    case platform::Awaiting::AnyKey:
      return "[any key]";
    case platform::Awaiting::Menu:
      return "[menu]";
    case platform::Awaiting::LevelQuestion:
      return "[level question]";
    case platform::Awaiting::NameEntry:
      return "[name entry]";
  }
  return "[?]";
}

// The headless machine, noting each notice of what the game waits for with
// how much of the trace had been written by then.
struct NoticeWatch final : platform::Backend {
  NoticeWatch(const std::string& script, const std::ostringstream& traceText)
      : inner(backends::headless::parseScript(script)), trace(traceText) {}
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
  void present(const platform::Screen& s) override { inner.present(s); }
  void awaiting(platform::Awaiting what) override {
    notices.emplace_back(trace.str().size(), what);
  }

  backends::headless::HeadlessBackend inner;
  const std::ostringstream& trace;
  std::vector<std::pair<std::size_t, platform::Awaiting>> notices;
};

// The trace's events (polls by their key) with the notices where they came,
// repeats of the notice in force left out.
std::vector<std::string> eventsAndNotices(const std::string& traceText, const NoticeWatch& watch) {
  std::vector<std::string> out;
  std::size_t next = 0;
  std::string last;
  auto noticesUpTo = [&](std::size_t offset) {
    for (; next < watch.notices.size() && watch.notices[next].first <= offset; ++next) {
      const std::string notice = name(watch.notices[next].second);
      if (notice != last) out.push_back(notice);
      last = notice;
    }
  };
  std::size_t offset = 0;
  std::istringstream lines(traceText);
  for (std::string line; std::getline(lines, line); offset += line.size() + 1) {
    noticesUpTo(offset);
    const TraceRecord r = readTrace(line).at(0);
    if (!r.has("event")) continue;
    out.push_back(r.isEvent("poll") ? "poll " + r.text("key") : r.text("event"));
  }
  noticesUpTo(traceText.size());
  return out;
}

// Every wait is told before the key that ends it is read: the instructions'
// "Press any key", the title's menu, the table's menu, the level question,
// play, the name entry after a game over, and the menu after it.
TEST(AwaitingNotice, EachWaitIsToldBeforeItsKeyIsRead) {
  testing_support::TempDir dir;
  {
    // Scores a game of none beats: standing still until the oxygen is out
    // thrice still takes place 1.
    std::ofstream out(dir.path() / "HS.DAT", std::ios::binary);
    out << "A\r\n-1\r\nB\r\n-2\r\nC\r\n-3\r\nD\r\n-4\r\nE\r\n-5\r\n\x1a";
  }
  std::ostringstream traceText;
  NoticeWatch watch(
      "key Enter\nframes 2\nkey v\nkey x\nkey p\nkey 1\nwait 600000\ntype AB\nkey Enter\nkey Esc\n",
      traceText);
  platform::Platform platform(watch);
  platform.setTrace(&traceText);
  EXPECT_EQ(frontend::run(platform, dir.path()), 0);

  std::vector<std::string> seen = eventsAndNotices(traceText.str(), watch);
  std::erase_if(seen, [](const std::string& e) {
    return e == "death" || e == "roomEntry" || e == "scoresLoaded";
  });
  const std::vector<std::string> want = {
      "startup",          "[any key]", "poll \r", "menu",      "[menu]",
      "poll v",           "menu",      "poll x",  "menu",      "poll p",
      "[level question]", "poll 1",    "level",   "[play]",    "gameOver",
      "[name entry]",     "poll A",    "poll B",  "poll \r",   "highScore",
      "scoresSaved",      "menu",      "[menu]",  "poll \x1b", "exit"};
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace frontend_test
