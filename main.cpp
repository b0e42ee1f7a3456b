// The program's entry: reads the command line, opens a window (or goes
// headless), wires the trace and the sound log to the platform and runs the
// game until it ends.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/file_system.h"
#include "app/icon.h"
#include "app/options.h"
#include "app/output_file.h"
#include "app/same_file.h"
#include "app/score_folder_choice.h"
#include "app/settings/kept_settings_backend.h"
#include "app/settings/run_settings.h"
#include "app/settings/settings_file.h"
#include "app/shared_module.h"
#include "app/signal_watch.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/recording_file.h"
#include "backends/headless/script.h"
#include "backends/headless/script_file.h"
#include "backends/headless/scripted_backend.h"
#include "backends/headless/sound_log_file.h"
#include "backends/window/window_entry.h"
#include "backends/window/window_options.h"
#include "content/icon_figure.h"
#include "frontend/run.h"
#include "platform/platform.h"
#include "scores/score_file.h"

namespace {

// Exit codes: 2 for a command line or script that cannot be used, 1 for a run that fails or gets
// no window. A normal end returns 0.
constexpr int kBadCommandLine = 2;
constexpr int kNoWindow = 1;
constexpr int kFailed = 1;
constexpr int kWindowIconSize = 64;

// An output over a file the run reads or keeps, or over another output.
std::optional<std::string> fileClash(const app::Options& options,
                                     const std::filesystem::path& scoreDir,
                                     const std::optional<backends::headless::Script>& script) {
  using app::RunFile;
  std::vector<RunFile> kept = {
      {scoreDir / scores::ScoreFile::kFileName,
       std::string("the high-score file ") + scores::ScoreFile::kFileName}};
  if (options.script) kept.push_back({app::fromUtf8(*options.script), "--script"});
  std::vector<RunFile> outputs;
  // Each pair points at an optional path, so *file asks whether the option was given and **file is
  // the path itself.
  for (const auto& [file, name] :
       {std::pair{&options.record, "--record"}, std::pair{&options.trace, "--trace"},
        std::pair{&options.soundLog, "--sound-log"}}) {
    if (*file) outputs.push_back({app::fromUtf8(**file), name});
  }
  using Kind = backends::headless::ScriptCommand::Kind;
  // Without a script this walks an empty span and adds nothing.
  for (const auto& command :
       script ? *script : std::span<const backends::headless::ScriptCommand>{}) {
    // For a shot or a dump, the command's text is the path it writes to, so it counts as an output
    // like --trace.
    if (command.kind != Kind::Shot && command.kind != Kind::Dump) continue;
    outputs.push_back({app::fromUtf8(command.text),
                       std::string(command.kind == Kind::Shot ? "the shot" : "the dump") +
                           " on script line " + std::to_string(command.line),
                       true});
  }
  // The window writes the settings file back; a headless run only reads it.
  const auto settings = options.config ? std::optional(app::fromUtf8(*options.config))
                                       : app::settings::defaultSettingsFile();
  if (settings) {
    (options.headless ? kept : outputs)
        .push_back({*settings, options.config ? "--config" : "the settings file"});
  }
  return app::fileClash(kept, outputs);
}

// Plays one game on the given backend and returns the exit code. Headless callers pass a null
// `audio`. Errors while opening the outputs or the recording come before the try block and so
// reach main().
int play(platform::Backend& backend, platform::AudioOut* audio, const app::Options& options,
         const std::filesystem::path& scoreDir) {
  // The outputs outlive the platform that writes to them.
  std::vector<char> traceBuffer;
  // Declared after its buffer and so destroyed before it, since the stream may still flush through
  // that buffer as it closes.
  std::ofstream trace;
  app::openOutput(trace, traceBuffer, options.trace, "trace");
  std::vector<char> soundBuffer;
  std::ofstream soundFile;
  app::openOutput(soundFile, soundBuffer, options.soundLog, "sound log");
  backends::headless::SoundLogFile soundLog(soundFile);

  platform::Platform platform(backend, options.speedPercent);
  platform.sound().setAudio(audio);
  if (trace.is_open()) platform.setTrace(&trace);
  if (soundFile.is_open()) platform.sound().setLog(&soundLog);
  std::unique_ptr<backends::headless::RecordingFile> recording;
  if (options.record) {
    // The backend's settings are read here, before the game runs, so the recording holds the ones
    // the run starts with and not later menu changes.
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
    // QuitRequested has no base class, so the std::exception handler below would not catch it.
    if (recording) recording->recorder().quit();  // the replay ends at the same moment
    platform.sound().stop();
    // Closing the window or a script's `quit` is a normal end, not a failure.
    code = 0;
  } catch (const backends::headless::ScriptStall& stall) {
    std::cerr << "mopster: " << stall.what() << "\n";
    // A script that can never give the awaited key is treated like a bad command line, hence 2 and
    // not 1.
    code = kBadCommandLine;
  } catch (const std::exception& e) {
    std::cerr << "mopster: " << e.what() << "\n";
    code = kFailed;
  }
  // Reached after each ending handled above, a failed run included.
  app::checkOutput(trace, options.trace, "trace");
  app::checkOutput(soundFile, options.soundLog, "sound log");
  return code;
}

// Headless runs take settings only from a file --config names.
int playHeadless(std::optional<backends::headless::Script> script, const app::Options& options,
                 const app::settings::Settings& settings, const std::filesystem::path& scoreDir) {
  // Moves the commands out of `script`, which must not be read after this.
  auto headless = script ? backends::headless::HeadlessBackend(std::move(*script))
                         : backends::headless::HeadlessBackend();
  headless.watchInterrupt(app::interruptedFlag());
  if (!options.config) return play(headless, nullptr, options, scoreDir);
  // Wraps `headless` by adding the settings from the --config file. Declared after it, so the
  // wrapped backend lives longer.
  app::settings::KeptSettingsBackend kept(headless, settings);
  return play(kept, nullptr, options, scoreDir);
}

std::string noWindowMessage(std::string error) {
  // Drops a prefix of nine characters that is added again below, so it does not appear twice.
  if (error.starts_with("mopster: ")) error.erase(0, 9);
  // An error that already mentions --headless carries its own advice and is passed on without
  // more.
  if (error.find("--headless") != std::string::npos) return "mopster: " + error;
  // The error "no display" becomes "mopster: no window could be opened (no display); use
  // --headless to play without one"; an empty error leaves out the brackets.
  return "mopster: no window could be opened" + (error.empty() ? "" : " (" + error + ")") +
         "; use --headless to play without one";
}

// The window. Built as a module (MOPSTER_WINDOW_MODULE), it brings SDL and
// X11 with it and is loaded only here, so that a headless run never maps them.
std::unique_ptr<backends::window::OpenedWindow> openGameWindow(
    const backends::window::WindowOptions& options, const app::IconImage& icon,
    std::string& error) {
#ifdef MOPSTER_WINDOW_MODULE
  std::vector<std::filesystem::path> files;
  // If the program's folder is unknown, the list of candidates stays empty.
  if (const auto folder = app::programFolder()) {
    // Beside the program in a build folder, else where it is installed.
    files = {*folder / backends::window::kWindowModuleFile,
             (*folder / MOPSTER_WINDOW_MODULE_DIR / backends::window::kWindowModuleFile)
                 .lexically_normal()};
  }
  const void* entry = app::loadModuleEntry(files, backends::window::kOpenWindowEntry, error);
  if (entry == nullptr) return nullptr;
  // The entry is the address of a variable holding the function pointer, not of the function, so
  // it is dereferenced once before the call.
  return (*static_cast<const backends::window::OpenWindowFunction*>(entry))(options, icon, error);
#else
  return backends::window::openWindow(options, icon, error);
#endif
}

int playInWindow(std::optional<backends::headless::Script> script, const app::Options& options,
                 backends::window::WindowOptions windowOptions,
                 const std::filesystem::path& scoreDir) {
  windowOptions.scale = options.scale.value_or(0);  // 0: as large as the display allows
  windowOptions.fullscreen = options.fullscreen;
  std::string error;
  // Owns the backend and the audio handed to play(), so it must stay alive until play() returns.
  const std::unique_ptr<backends::window::OpenedWindow> window =
      openGameWindow(windowOptions, app::drawIcon(content::iconFigure(), kWindowIconSize), error);
  if (!window) {
    app::sayFatal(noWindowMessage(error));
    return kNoWindow;
  }
  window->watchInterrupt(app::interruptedFlag());
  if (!script) return play(window->backend(), window->audio(), options, scoreDir);
  // The script acts through a wrapper around the window's backend, while sound still goes straight
  // to the window's audio.
  backends::headless::ScriptedBackend scripted(window->backend(), std::move(*script));
  return play(scripted, window->audio(), options, scoreDir);
}

int runProgram(int argc, char** argv) {
  const std::vector<std::string> given = app::commandLine(argc, argv);
  // These are views into `given`, which must stay alive and unchanged while they are in use.
  const std::vector<std::string_view> args(given.begin(), given.end());
  const auto parsed = app::parseOptions(args);
  if (const auto* error = std::get_if<app::OptionsError>(&parsed)) {
    std::cerr << "mopster: " << error->message << "\n" << app::usage();
    return kBadCommandLine;
  }
  const auto& options = std::get<app::Options>(parsed);
  // Answered before a score folder is chosen, so asking for help or the version does not depend on
  // one. Help wins if both are given.
  if (options.help || options.version) {
    std::cout << (options.help ? app::usage() : app::versionLine() + "\n");
    return 0;
  }
  std::string problem;
  const std::optional<std::filesystem::path> scoreDir = app::chooseScoreFolder(options, problem);
  if (!scoreDir) {
    std::cerr << "mopster: cannot keep the high scores there: " << problem << "\n";
    // A folder named by the user is a command-line mistake and gives 2; a failed default choice
    // gives 1.
    return options.scoreDir ? kBadCommandLine : kFailed;
  }
  // Loaded before the clash test, because its shot and dump lines name outputs that the test must
  // know.
  std::optional<backends::headless::Script> script;
  if (options.script) {
    script = backends::headless::loadScriptFile(*options.script);
    if (!script) return kBadCommandLine;
  }
  // Has to come before play() opens the outputs, since by then a file the run needs could already
  // be overwritten.
  if (const auto clash = fileClash(options, *scoreDir, script)) {
    std::cerr << "mopster: " << *clash << "\n";
    return kBadCommandLine;
  }

  backends::window::WindowOptions windowOptions;
  // Fills `settings` through the second argument and returns the file. A headless run uses only
  // the settings; a window takes the whole struct.
  windowOptions.settingsFile = app::settings::readRunSettings(options, windowOptions.settings);
  if (options.headless)
    return playHeadless(std::move(script), options, windowOptions.settings, *scoreDir);
  return playInWindow(std::move(script), options, std::move(windowOptions), *scoreDir);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first, ahead of anything written to std::cout or std::cerr.
  app::useStartingConsole();
  try {
    return runProgram(argc, argv);
  } catch (const std::exception& e) {
    // Catches what play() does not handle itself, such as an exception while options or settings
    // are read.
    std::cerr << "mopster: " << e.what() << "\n";
    return kFailed;
  }
}
