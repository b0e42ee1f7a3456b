#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/sound_record.h"
#include "tests/support/temp_dir.h"
#include "trace_reader.h"

// The whole program run in-process as a player would drive it: a headless
// backend fed by a script, a trace, a sound log and HS.DAT in a directory of
// its own.
namespace frontend_test {

using testing_support::SoundRecord;

using testing_support::TempDir;

enum class RunEnd { Exited, Quit, Stalled };

class GameRun {
 public:
  // Runs the program to its end. `hsDat`, when given, is written to HS.DAT
  // before the start.
  explicit GameRun(std::string_view script, std::optional<std::string> hsDat = {});

  RunEnd end = RunEnd::Quit;
  int exitCode = -1;
  std::string stallMessage;

  const std::vector<TraceRecord>& trace() const { return trace_; }
  const platform::Screen& screen() { return platform_->screen(); }
  const SoundRecord& sound() const { return sound_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

  // The records that satisfy `pick`, in order.
  template <class Pick>
  std::vector<TraceRecord> select(Pick pick) const {
    std::vector<TraceRecord> out;
    for (const TraceRecord& r : trace_)
      if (pick(r)) out.push_back(r);
    return out;
  }
  std::vector<TraceRecord> events(std::string_view name) const {
    return select([&](const TraceRecord& r) { return r.isEvent(name); });
  }
  std::vector<TraceRecord> frames(std::string_view scene) const {
    return select([&](const TraceRecord& r) { return r.isFrame(scene); });
  }
  std::vector<TraceRecord> ticks() const {
    return select([](const TraceRecord& r) { return r.isTick(); });
  }
  // The names of every event, in order, for messages and order checks.
  std::vector<std::string> eventNames() const;

 private:
  TempDir dir_;
  std::unique_ptr<backends::headless::HeadlessBackend> backend_;
  std::unique_ptr<platform::Platform> platform_;
  SoundRecord sound_;
  std::ostringstream traceText_;
  std::vector<TraceRecord> trace_;
};

// The script that answers the instructions page's "Press any key" and lets
// `frames` title frames pass before what follows.
std::string pastInstructions(int frames = 2);

}  // namespace frontend_test
