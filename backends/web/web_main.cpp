// The page's entry: takes the options the page's address gives, sets up the
// browser's backend, the optional script with its trace and sound log, and
// runs the game until it ends.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "backends/headless/recording_file.h"
#include "backends/headless/script.h"
#include "backends/headless/script_file.h"
#include "backends/headless/scripted_backend.h"
#include "backends/headless/sound_log_file.h"
#include "backends/web/page_lines.h"
#include "backends/web/page_recording.h"
#include "backends/web/script_name.h"
#include "backends/web/web_backend.h"
#include "frontend/run.h"
#include "platform/platform.h"
#include "platform/quoted.h"

namespace {

constexpr int kBadScript = 2;
constexpr int kFailed = 1;

// How a fetch of a script ended; `bytes` and `size` are set on Whole, and
// `size` holds the site's answer on Refused.
enum class Fetched : int { Whole, Elsewhere, Refused, Unreachable, TooLarge };

EM_ASYNC_JS(int, pageFetchScript, (const char* name, int largest, char** bytes, int* size), {
  const got = await Module.page.fetchScript(UTF8ToString(name), largest);
  if (got.bytes) {
    const copy = _malloc(Math.max(1, got.bytes.length));
    HEAPU8.set(got.bytes, copy);
    HEAP32[bytes >> 2] = copy;
    HEAP32[size >> 2] = got.bytes.length;
  } else {
    HEAP32[size >> 2] = got.status || 0;
  }
  return got.outcome;
});

EM_JS(void, pageEnded, (int code), { Module.page.ended(code); });

EM_JS(void, pageStarted, (), { Module.page.started(); });

// Why the site did not give the script whole.
std::string fetchProblem(Fetched outcome, int status) {
  switch (outcome) {
    case Fetched::Elsewhere:
      return "the site sends it to another address, and the page plays only a file beside it";
    case Fetched::Refused:
      return "the site answers " + std::to_string(status);
    case Fetched::TooLarge:
      return "it is larger than " + std::to_string(backends::headless::kLargestScript >> 20) +
             " MB, more than any script needs";
    case Fetched::Whole:
    case Fetched::Unreachable:
      break;
  }
  return "the site could not send it";
}

// The script's bytes as they are, NULs included, so that the page takes or
// refuses a script exactly as the native build does.
std::optional<backends::headless::Script> loadScript(const std::string& name) {
  if (!backends::web::isScriptBesideThePage(name)) {
    std::cerr << "mopster: the page plays only a script beside it, named with letters, digits, "
                 "'.', '_' and '-', not "
              << platform::quoted(name) << "\n";
    return std::nullopt;
  }
  char* bytes = nullptr;
  int size = 0;
  const auto outcome = static_cast<Fetched>(pageFetchScript(
      name.c_str(), static_cast<int>(backends::headless::kLargestScript), &bytes, &size));
  if (outcome != Fetched::Whole) {
    std::cerr << "mopster: cannot read the script " << platform::quoted(name) << ": "
              << fetchProblem(outcome, size) << "\n";
    return std::nullopt;
  }
  const std::string source(bytes, static_cast<std::size_t>(size));
  std::free(bytes);
  try {
    backends::headless::ScriptText read = backends::headless::readScript(source);
    if (read.cutLine > 0)
      std::cerr << "mopster: " << backends::headless::cutMessage(name, read.cutLine) << "\n";
    return std::move(read.script);
  } catch (const backends::headless::ScriptError& e) {
    std::cerr << "mopster: " << platform::quoted(name) << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// How a game in the page begins: as the address says, recorded from its
// start, or watching a recording.
enum class RunKind : int { Plain, Recorded, Watched };

EM_JS(void, pageRunStarted, (int kind), { Module.page.runStarted(kind); });
EM_JS(void, pageRunEnded, (int kind), { Module.page.runEnded(kind); });

int play(platform::Backend& backend, backends::web::WebBackend& page, const app::Options& options,
         RunKind kind) {
  backends::web::PageLines traceLines(backends::web::PageLines::List::Trace);
  backends::web::PageLines soundLines(backends::web::PageLines::List::SoundLog);
  std::ostream trace(&traceLines);
  std::ostream soundStream(&soundLines);
  backends::headless::SoundLogFile soundLog(soundStream);

  pageRunStarted(static_cast<int>(kind));
  platform::Platform platform(backend, options.speedPercent);
  platform.sound().setAudio(page.audio());
  if (options.trace) platform.setTrace(&trace);
  if (options.soundLog) platform.sound().setLog(&soundLog);
  std::optional<backends::web::PageRecording> recording;
  if (kind == RunKind::Recorded) {
    recording.emplace(backends::headless::RecordingHeader{
        backends::headless::programName(), backends::headless::utcNow(), options.speedPercent,
        std::nullopt, backend.playSettings()});
    platform.setInputTap(&*recording);
  }
  page.setRecording(recording ? &*recording : nullptr);
  pageStarted();
  int code = kFailed;
  try {
    code = frontend::run(platform, page.scoreFolder());
    if (recording) recording->end(true);
  } catch (const platform::QuitRequested&) {
    if (recording) recording->end(false);  // the replay ends at the same moment
    platform.sound().stop();
    code = 0;
  } catch (const backends::headless::ScriptStall& stall) {
    std::cerr << "mopster: " << stall.what() << "\n";
    code = kBadScript;
  } catch (const std::exception& e) {
    std::cerr << "mopster: " << e.what() << "\n";
    code = kFailed;
  }
  page.setRecording(nullptr);
  pageRunEnded(static_cast<int>(kind));
  return code;
}

// The games the player asks for after the first: each ends the one before.
// After a recording has been watched, a plain game follows.
int playOn(backends::web::WebBackend& page, const app::Options& options, int code) {
  using Kind = backends::web::WebBackend::NextRun::Kind;
  bool watched = false;
  for (;;) {
    std::optional<backends::web::WebBackend::NextRun> next = page.takeNextRun();
    if (!next && !watched) return code;
    if (next && next->kind == Kind::Watch) {
      backends::headless::ScriptedBackend scripted(page, std::move(next->script));
      code = play(scripted, page, options, RunKind::Watched);
      watched = true;
      continue;
    }
    code = play(page, page, options, next ? RunKind::Recorded : RunKind::Plain);
    watched = false;
  }
}

int runPage(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = app::parseOptions(args);
  if (const auto* error = std::get_if<app::OptionsError>(&parsed)) {
    std::cerr << "mopster: " << error->message << "\n";
    return kBadScript;
  }
  const auto& options = std::get<app::Options>(parsed);
  std::optional<backends::headless::Script> script;
  if (options.script) {
    script = loadScript(*options.script);
    if (!script) return kBadScript;
  }
  backends::web::WebBackend page;
  if (!script) return playOn(page, options, play(page, page, options, RunKind::Plain));
  backends::headless::ScriptedBackend scripted(page, std::move(*script));
  return play(scripted, page, options, RunKind::Plain);
}

}  // namespace

int main(int argc, char** argv) {
  const int code = runPage(argc, argv);
  pageEnded(code);
  return code;
}
