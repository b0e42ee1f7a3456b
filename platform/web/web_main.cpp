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

#include "frontend/run.h"
#include "platform/harness/script.h"
#include "platform/harness/script_file.h"
#include "platform/harness/scripted_backend.h"
#include "platform/harness/sound_log_file.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/web/page_lines.h"
#include "platform/web/web_backend.h"

namespace {

// A bad command line, an unusable script and a stalled script share this code; other errors end
// with kFailed.
constexpr int kBadScript = 2;
constexpr int kFailed = 1;

// The C++ side is suspended until the page's promise settles. The text comes back as a heap block
// that the caller must free.
EM_ASYNC_JS(char*, pageFetchText, (const char* name),
            { return await Module.page.fetchText(UTF8ToString(name)); });

EM_JS(void, pageEnded, (int code), { Module.page.ended(code); });

EM_JS(void, pageStarted, (), { Module.page.started(); });

// A script is a file beside the page: a plain relative name, never another site.
bool isBesideThePage(std::string_view name) {
  // Two dots in a row are refused anywhere, even inside a name such as a..b, which rules out every
  // step to a parent folder.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos)
    return false;
  for (char c : name) {
    // With no colon, percent sign, question mark or backslash let through, a name can hold neither
    // a scheme nor an escaped character.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-' || c == '/';
    if (!plain) return false;
  }
  return true;
}

std::optional<platform::harness::Script> loadScript(const std::string& name) {
  if (!isBesideThePage(name)) {
    std::cerr << "mopster: the script must be a file beside the page: " << name << "\n";
    return std::nullopt;
  }
  char* text = pageFetchText(name.c_str());
  if (text == nullptr) {
    std::cerr << "mopster: cannot read the script " << name << "\n";
    return std::nullopt;
  }
  // Copied first, so the fetched block is freed before the returns below.
  const std::string source(text);
  std::free(text);
  if (source.size() > platform::harness::kLargestScript) {
    std::cerr << "mopster: the script " << name << " is too large to be a script\n";
    return std::nullopt;
  }
  try {
    platform::harness::ScriptText read = platform::harness::readScript(source);
    if (read.cutLine > 0)
      std::cerr << "mopster: " << platform::harness::cutMessage(name, read.cutLine) << "\n";
    // Only a member of the local is returned, which would be copied without the move.
    return std::move(read.script);
  } catch (const platform::harness::ScriptError& e) {
    std::cerr << "mopster: " << name << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// `backend` is what the game runs on, either the page itself or the script wrapped around it;
// `page` is the real page in both cases and supplies the audio and the score folder.
int play(platform::Backend& backend, platform::web::WebBackend& page,
         const platform::Options& options) {
  // The buffers, streams and log are declared before the platform, which is handed pointers to
  // them. Locals are destroyed in reverse order, so they outlive it.
  platform::web::PageLines traceLines(platform::web::PageLines::List::Trace);
  platform::web::PageLines soundLines(platform::web::PageLines::List::SoundLog);
  std::ostream trace(&traceLines);
  std::ostream soundStream(&soundLines);
  platform::harness::SoundLogFile soundLog(soundStream);

  platform::Platform platform(backend, options.speedPercent);
  platform.sound().setAudio(page.audio());
  if (options.trace) platform.setTrace(&trace);
  if (options.soundLog) platform.sound().setLog(&soundLog);
  // Told to the page only once audio, trace and log are attached, just before the game takes over.
  pageStarted();
  try {
    return frontend::run(platform, page.scoreFolder());
  } catch (const platform::QuitRequested&) {
    platform.sound().stop();
    return 0;
  } catch (const platform::harness::ScriptStall& stall) {
    std::cerr << "mopster: " << stall.what() << "\n";
    return kBadScript;
  } catch (const std::exception& e) {
    // The general handler stands last, as it would otherwise take any of the exceptions above that
    // derive from std::exception.
    std::cerr << "mopster: " << e.what() << "\n";
    return kFailed;
  }
}

int runPage(int argc, char** argv) {
  // Skips the program name; with argc 0 the range is empty instead of starting past its end.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = platform::parseOptions(args);
  if (const auto* error = std::get_if<platform::OptionsError>(&parsed)) {
    std::cerr << "mopster: " << error->message << "\n";
    return kBadScript;
  }
  const auto& options = std::get<platform::Options>(parsed);
  std::optional<platform::harness::Script> script;
  if (options.script) {
    script = loadScript(*options.script);
    if (!script) return kBadScript;
  }
  // Made after the options and the script have been accepted, so a bad one returns without setting
  // up the page's backend.
  platform::web::WebBackend page;
  if (!script) return play(page, page, options);
  // Declared after the page it wraps, and so destroyed before it.
  platform::harness::ScriptedBackend scripted(page, std::move(*script));
  return play(scripted, page, options);
}

}  // namespace

int main(int argc, char** argv) {
  const int code = runPage(argc, argv);
  // Options and script errors come through here as well, so the page hears the exit code for them
  // too.
  pageEnded(code);
  return code;
}
