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
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/console.h"
#include "app/file_system.h"
#include "app/known_folders.h"
#include "content/icon_figure.h"
#include "frontend/run.h"
#include "platform/atomic_file.h"
#include "platform/harness/headless_backend.h"
#include "platform/harness/recording_file.h"
#include "platform/harness/script.h"
#include "platform/harness/script_file.h"
#include "platform/harness/scripted_backend.h"
#include "platform/harness/sound_log_file.h"
#include "platform/icon.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/quoted.h"
#include "platform/same_file.h"
#include "platform/score_folder.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_icon.h"
#include "platform/settings/kept_settings_backend.h"
#include "platform/settings/settings_file.h"
#include "scores/score_file.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kNoWindow = 1;
constexpr int kFailed = 1;
constexpr int kWindowIconSize = 64;

// Ctrl+C or SIGTERM, at any moment: the game ends at its next look at the
// outside world, as when the window is closed.
volatile std::sig_atomic_t interrupted = 0;

// Reads and parses the script; on failure says why and returns nothing.
std::optional<platform::harness::Script> loadScript(const std::string& file) {
  std::string text;
  std::string problem;
  if (!platform::harness::readScriptFile(file, text, problem)) {
    std::cerr << "mopster: cannot read the script " << platform::quoted(file) << ": " << problem
              << "\n";
    return std::nullopt;
  }
  try {
    platform::harness::ScriptText read = platform::harness::readScript(text);
    if (read.cutLine > 0)
      std::cerr << "mopster: " << platform::harness::cutMessage(file, read.cutLine) << "\n";
    return std::move(read.script);
  } catch (const platform::harness::ScriptError& e) {
    std::cerr << "mopster: " << platform::quoted(file) << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// An output over a file the run reads or keeps, or over another output.
std::optional<std::string> fileClash(const platform::Options& options,
                                     const std::filesystem::path& scoreDir,
                                     const std::optional<platform::harness::Script>& script) {
  using platform::RunFile;
  std::vector<RunFile> kept = {
      {scoreDir / scores::ScoreFile::kFileName,
       std::string("the high-score file ") + scores::ScoreFile::kFileName}};
  if (options.script) kept.push_back({app::fromUtf8(*options.script), "--script"});
  std::vector<RunFile> outputs;
  for (const auto& [file, name] :
       {std::pair{&options.record, "--record"}, std::pair{&options.trace, "--trace"},
        std::pair{&options.soundLog, "--sound-log"}}) {
    if (*file) outputs.push_back({app::fromUtf8(**file), name});
  }
  using Kind = platform::harness::ScriptCommand::Kind;
  for (const auto& command :
       script ? *script : std::span<const platform::harness::ScriptCommand>{}) {
    if (command.kind != Kind::Shot && command.kind != Kind::Dump) continue;
    outputs.push_back({app::fromUtf8(command.text),
                       std::string(command.kind == Kind::Shot ? "the shot" : "the dump") +
                           " on script line " + std::to_string(command.line),
                       true});
  }
  // The window writes the settings file back; a headless run only reads it.
  const auto settings = options.config ? std::optional(app::fromUtf8(*options.config))
                                       : platform::settings::defaultSettingsFile();
  if (settings) {
    (options.headless ? kept : outputs)
        .push_back({*settings, options.config ? "--config" : "the settings file"});
  }
  return platform::fileClash(kept, outputs);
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
  out.open(app::fromUtf8(*file), std::ios::binary);
  if (!out)
    std::cerr << "mopster: cannot write the " << what << " to " << *file
              << "; going on without it\n";
}

// The folder HS.DAT is kept in; on failure says why and returns nothing.
std::optional<std::filesystem::path> scoreFolder(const platform::Options& options, int& code) {
  std::string problem;
  std::optional<std::filesystem::path> folder;
  if (options.scoreDir) {
    folder = platform::checkScoreDir(app::fromUtf8(*options.scoreDir), problem);
    code = kBadCommandLine;
  } else if (const auto system = app::systemDataFolder(); system || options.userScores) {
    // Where the system names the players' data folder (Windows), HS.DAT is
    // kept there: a game started by a double click has no meaningful current
    // folder.
    const auto data =
        system ? std::optional(*system / "mopster")
               : platform::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!data) problem = "neither XDG_DATA_HOME nor HOME names your data folder";
    if (data) folder = platform::prepareUserFolder(*data, problem);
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

int play(platform::Backend& backend, platform::AudioOut* audio, const platform::Options& options,
         const std::filesystem::path& scoreDir) {
  // The outputs outlive the platform that writes to them.
  std::ofstream trace;
  openOutput(trace, options.trace, "trace");
  std::ofstream soundFile;
  openOutput(soundFile, options.soundLog, "sound log");
  platform::harness::SoundLogFile soundLog(soundFile);

  platform::Platform platform(backend, options.speedPercent);
  platform.sound().setAudio(audio);
  if (trace.is_open()) platform.setTrace(&trace);
  if (soundFile.is_open()) platform.sound().setLog(&soundLog);
  std::unique_ptr<platform::harness::RecordingFile> recording;
  if (options.record) {
    recording = platform::harness::RecordingFile::open(
        *options.record, {platform::harness::programName(), platform::harness::utcNow(),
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
  } catch (const platform::harness::ScriptStall& stall) {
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
std::optional<std::filesystem::path> readSettings(const platform::Options& options,
                                                  platform::settings::Settings& settings) {
  std::optional<std::filesystem::path> file;
  if (options.config) {
    file = app::fromUtf8(*options.config);
  } else if (!options.headless) {
    file = platform::settings::defaultSettingsFile();
  }
  if (!file) return file;
  // What a window killed while writing the file left beside it.
  if (!options.headless) platform::removeStaleTemporaries(*file);
  auto read = platform::settings::readSettingsFile(*file);
  if (read.problem) std::cerr << *read.problem << "\n";
  // A headless run never writes the file, so its being read-only is no news.
  if (read.readOnly && !options.headless) std::cerr << *read.readOnly << "\n";
  settings = read.settings;
  if (!read.replaceable) return std::nullopt;
  return file;
}

// Headless runs take settings only from a file --config names.
int playHeadless(platform::harness::HeadlessBackend& headless, const platform::Options& options,
                 const platform::settings::Settings& settings,
                 const std::filesystem::path& scoreDir) {
  if (!options.config) return play(headless, nullptr, options, scoreDir);
  platform::settings::KeptSettingsBackend kept(headless, settings);
  return play(kept, nullptr, options, scoreDir);
}

int runProgram(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = platform::parseOptions(args);
  if (const auto* error = std::get_if<platform::OptionsError>(&parsed)) {
    std::cerr << "mopster: " << error->message << "\n" << platform::usage();
    return kBadCommandLine;
  }
  const auto& options = std::get<platform::Options>(parsed);
  if (options.help || options.version) {
    std::cout << (options.help ? platform::usage() : platform::versionLine() + "\n");
    return 0;
  }
  int folderError = 0;
  const std::optional<std::filesystem::path> scoreDir = scoreFolder(options, folderError);
  if (!scoreDir) return folderError;

  std::optional<platform::harness::Script> script;
  if (options.script) {
    script = loadScript(*options.script);
    if (!script) return kBadCommandLine;
  }
  if (const auto clash = fileClash(options, *scoreDir, script)) {
    std::cerr << "mopster: " << *clash << "\n";
    return kBadCommandLine;
  }

  platform::sdl::WindowOptions windowOptions;
  windowOptions.settingsFile = readSettings(options, windowOptions.settings);
  if (options.headless) {
    auto headless = script ? platform::harness::HeadlessBackend(std::move(*script))
                           : platform::harness::HeadlessBackend();
    headless.watchInterrupt(&interrupted);
    return playHeadless(headless, options, windowOptions.settings, *scoreDir);
  }

  windowOptions.scale = options.scale.value_or(0);  // 0: as large as the display allows
  windowOptions.fullscreen = options.fullscreen;
  std::string error;
  std::unique_ptr<platform::sdl::SdlBackend> window =
      platform::sdl::SdlBackend::open(windowOptions, error);
  if (!window) {
    app::sayFatal(noWindowMessage(error));
    return kNoWindow;
  }
  window->watchInterrupt(&interrupted);
  platform::sdl::setWindowIcon(window->window(),
                               platform::drawIcon(content::iconFigure(), kWindowIconSize));
  if (!script) return play(*window, window->audio(), options, *scoreDir);
  platform::harness::ScriptedBackend scripted(*window, std::move(*script));
  return play(scripted, window->audio(), options, *scoreDir);
}

}  // namespace

int main(int argc, char** argv) {
  app::useStartingConsole();
  app::watchInterrupts(interrupted);
  try {
    return runProgram(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "mopster: " << e.what() << "\n";
    return kFailed;
  }
}
