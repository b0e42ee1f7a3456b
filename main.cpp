// The program's entry: reads the command line, opens a window (or goes
// headless), wires the trace and the sound log to the platform and runs the
// game until it ends.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/icon.h"
#include "app/options.h"
#include "app/score_folder.h"
#include "app/settings/kept_settings_backend.h"
#include "app/settings/settings_file.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/recording_file.h"
#include "backends/headless/script.h"
#include "backends/headless/script_file.h"
#include "backends/headless/scripted_backend.h"
#include "backends/headless/sound_log_file.h"
#include "backends/window/sdl_backend.h"
#include "backends/window/window_icon.h"
#include "content/icon_figure.h"
#include "frontend/run.h"
#include "platform/platform.h"
#include "platform/quoted.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kNoWindow = 1;
constexpr int kFailed = 1;
constexpr int kWindowIconSize = 64;

// Ctrl+C or SIGTERM, at any moment: the game ends at its next look at the
// outside world, as when the window is closed.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void onInterrupt(int) {
  interrupted = 1;
}

void watchSignals() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A signal that came before the game could watch for it is taken now.
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &watched, nullptr);
}

// Reads and parses the script; on failure says why and returns nothing.
std::optional<backends::headless::Script> loadScript(const std::string& file) {
  std::string text;
  std::string problem;
  if (!backends::headless::readScriptFile(file, text, problem)) {
    std::cerr << "mopster: cannot read the script " << platform::quoted(file) << ": " << problem
              << "\n";
    return std::nullopt;
  }
  try {
    backends::headless::ScriptText read = backends::headless::readScript(text);
    if (read.cutLine > 0)
      std::cerr << "mopster: " << backends::headless::cutMessage(file, read.cutLine) << "\n";
    return std::move(read.script);
  } catch (const backends::headless::ScriptError& e) {
    std::cerr << "mopster: " << file << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// The trace and the sound log are written line by line; two of them in one
// file would garble both.
bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    return fs::equivalent(a, b, ec) && !fs::is_character_file(a, ec);
  }
  const auto resolved = [&](const std::string& f) {
    return fs::weakly_canonical(fs::absolute(f, ec), ec).lexically_normal();
  };
  return resolved(a) == resolved(b);
}

// An output that failed on the way (a full disk) is said once at the end.
void checkOutput(std::ofstream& out, const std::optional<std::string>& file, const char* what) {
  if (!out.is_open()) return;
  out.flush();
  if (!out)
    std::cerr << "mopster: the " << what << " could not be written to " << *file
              << " in full (is the disk full?)\n";
}

std::string noWindowMessage(std::string error) {
  if (error.starts_with("mopster: ")) error.erase(0, 9);
  if (error.find("--headless") != std::string::npos) return "mopster: " + error;
  return "mopster: no window could be opened" + (error.empty() ? "" : " (" + error + ")") +
         "; use --headless to play without one";
}

// An output file the run can do without: says so once when it cannot be written.
void openOutput(std::ofstream& out, const std::optional<std::string>& file, const char* what) {
  if (!file) return;
  out.open(*file, std::ios::binary);
  if (!out)
    std::cerr << "mopster: cannot write the " << what << " to " << *file
              << "; going on without it\n";
}

// The folder HS.DAT is kept in; on failure says why and returns nothing.
std::optional<std::filesystem::path> scoreFolder(const app::Options& options, int& code) {
  std::string problem;
  std::optional<std::filesystem::path> folder;
  if (options.scoreDir) {
    folder = app::checkScoreDir(*options.scoreDir, problem);
    code = kBadCommandLine;
  } else if (options.userScores) {
    const auto data = app::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!data) problem = "neither XDG_DATA_HOME nor HOME names your data folder";
    if (data) folder = app::prepareUserFolder(*data, problem);
    code = kFailed;
  } else {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) problem = "the current folder cannot be found (" + ec.message() + ")";
    if (!ec) folder = here;
    code = kFailed;
  }
  if (!folder) std::cerr << "mopster: cannot keep the high scores there: " << problem << "\n";
  return folder;
}

int play(platform::Backend& backend, platform::AudioOut* audio, const app::Options& options,
         const std::filesystem::path& scoreDir) {
  // The outputs outlive the platform that writes to them.
  std::ofstream trace;
  openOutput(trace, options.trace, "trace");
  std::ofstream soundFile;
  openOutput(soundFile, options.soundLog, "sound log");
  backends::headless::SoundLogFile soundLog(soundFile);

  platform::Platform platform(backend, options.speedPercent);
  platform.sound().setAudio(audio);
  if (trace.is_open()) platform.setTrace(&trace);
  if (soundFile.is_open()) platform.sound().setLog(&soundLog);
  std::unique_ptr<backends::headless::RecordingFile> recording;
  if (options.record) {
    recording = backends::headless::RecordingFile::open(
        *options.record, {backends::headless::programName(), backends::headless::utcNow(),
                          options.speedPercent, options.script, backend.playSettings()});
  }
  if (recording) platform.setInputTap(&recording->recorder());

  int code = kFailed;
  try {
    code = frontend::run(platform, scoreDir);
    if (recording) recording->recorder().finish();
  } catch (const platform::QuitRequested&) {
    if (recording) recording->recorder().quit();  // the replay ends at the same moment
    platform.sound().stop();
    code = 0;
  } catch (const backends::headless::ScriptStall& stall) {
    std::cerr << "mopster: " << stall.what() << "\n";
    code = kBadCommandLine;
  } catch (const std::exception& e) {
    std::cerr << "mopster: " << e.what() << "\n";
    code = kFailed;
  }
  checkOutput(trace, options.trace, "trace");
  checkOutput(soundFile, options.soundLog, "sound log");
  return code;
}

// The player's settings: --config's file, else (for a window only) the usual
// one. A fault in it is said once; the game goes on with the defaults. The
// file the window may keep changes in: none when it must stay as it is.
std::optional<std::filesystem::path> readSettings(const app::Options& options,
                                                  app::settings::Settings& settings) {
  std::optional<std::filesystem::path> file;
  if (options.config) {
    file = *options.config;
  } else if (!options.headless) {
    file = app::settings::defaultSettingsFile();
  }
  if (!file) return file;
  auto read = app::settings::readSettingsFile(*file);
  if (read.problem) std::cerr << *read.problem << "\n";
  // A headless run never writes the file, so its being read-only is no news.
  if (read.readOnly && !options.headless) std::cerr << *read.readOnly << "\n";
  settings = read.settings;
  if (!read.replaceable) return std::nullopt;
  return file;
}

// Headless runs take settings only from a file --config names.
int playHeadless(backends::headless::HeadlessBackend& headless, const app::Options& options,
                 const app::settings::Settings& settings, const std::filesystem::path& scoreDir) {
  if (!options.config) return play(headless, nullptr, options, scoreDir);
  app::settings::KeptSettingsBackend kept(headless, settings);
  return play(kept, nullptr, options, scoreDir);
}

int runProgram(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = app::parseOptions(args);
  if (const auto* error = std::get_if<app::OptionsError>(&parsed)) {
    std::cerr << "mopster: " << error->message << "\n" << app::usage();
    return kBadCommandLine;
  }
  const auto& options = std::get<app::Options>(parsed);
  if (options.help || options.version) {
    std::cout << (options.help ? app::usage() : app::versionLine() + "\n");
    return 0;
  }
  int folderError = 0;
  const std::optional<std::filesystem::path> scoreDir = scoreFolder(options, folderError);
  if (!scoreDir) return folderError;

  if (options.trace && options.soundLog && sameFile(*options.trace, *options.soundLog)) {
    std::cerr << "mopster: --trace and --sound-log name the same file\n";
    return kBadCommandLine;
  }
  // A recording over its own script, trace or sound log would spoil both.
  for (const auto& [other, name] :
       {std::pair{&options.script, "--script"}, std::pair{&options.trace, "--trace"},
        std::pair{&options.soundLog, "--sound-log"}}) {
    if (options.record && *other && sameFile(*options.record, **other)) {
      std::cerr << "mopster: --record and " << name << " name the same file\n";
      return kBadCommandLine;
    }
  }

  std::optional<backends::headless::Script> script;
  if (options.script) {
    script = loadScript(*options.script);
    if (!script) return kBadCommandLine;
  }

  backends::window::WindowOptions windowOptions;
  windowOptions.settingsFile = readSettings(options, windowOptions.settings);
  if (options.headless) {
    auto headless = script ? backends::headless::HeadlessBackend(std::move(*script))
                           : backends::headless::HeadlessBackend();
    headless.watchInterrupt(&interrupted);
    return playHeadless(headless, options, windowOptions.settings, *scoreDir);
  }

  windowOptions.scale = options.scale.value_or(0);  // 0: as large as the display allows
  windowOptions.fullscreen = options.fullscreen;
  std::string error;
  std::unique_ptr<backends::window::SdlBackend> window =
      backends::window::SdlBackend::open(windowOptions, error);
  if (!window) {
    std::cerr << noWindowMessage(error) << "\n";
    return kNoWindow;
  }
  window->watchInterrupt(&interrupted);
  backends::window::setWindowIcon(window->window(),
                                  app::drawIcon(content::iconFigure(), kWindowIconSize));
  if (!script) return play(*window, window->audio(), options, *scoreDir);
  backends::headless::ScriptedBackend scripted(*window, std::move(*script));
  return play(scripted, window->audio(), options, *scoreDir);
}

}  // namespace

int main(int argc, char** argv) {
  watchSignals();
  try {
    return runProgram(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "mopster: " << e.what() << "\n";
    return kFailed;
  }
}
