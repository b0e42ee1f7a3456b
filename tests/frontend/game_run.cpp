/*
 * Plays one script through the real front end inside the constructor and keeps either the exit
 * code or which exception cut the run short, so tests read only finished results.
 */
#include "game_run.h"

#include <fstream>

#include "backends/headless/script.h"
#include "frontend/run.h"

namespace frontend_test {

GameRun::GameRun(std::string_view script, std::optional<std::string> hsDat) {
  if (hsDat) {
    std::ofstream out(dir_.path() / "HS.DAT", std::ios::binary);
    out << *hsDat;
  }
  backend_ = std::make_unique<backends::headless::HeadlessBackend>(
      backends::headless::parseScript(script));
  platform_ = std::make_unique<platform::Platform>(*backend_);
  platform_->setTrace(&traceText_);
  platform_->sound().setLog(&sound_);
  try {
    exitCode = frontend::run(*platform_, dir_.path());
    end = RunEnd::Exited;
  } catch (const platform::QuitRequested&) {
    end = RunEnd::Quit;
  } catch (const backends::headless::ScriptStall& stall) {
    end = RunEnd::Stalled;
    stallMessage = stall.what();
  }
  // sound_ is declared after platform_ and so is destroyed before it; detaching the log here
  // leaves the platform no pointer to a dead object.
  platform_->sound().setLog(nullptr);
  trace_ = readTrace(traceText_.str());
}

// Polls are dropped, and records without an event field have no name to give.
std::vector<std::string> GameRun::eventNames() const {
  std::vector<std::string> names;
  for (const TraceRecord& r : trace_)
    if (r.has("event") && !r.isEvent("poll")) names.push_back(r.text("event"));
  return names;
}

std::string pastInstructions(int frames) {
  return "key Enter\nframes " + std::to_string(frames) + "\n";
}

}  // namespace frontend_test
