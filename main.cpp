// The program's entry: reads the command line, opens a window (or goes
// headless), wires the trace and the sound log to the platform and runs the
// game until it ends.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/icon.h"
#include "app/options.h"
#include "app/output_clash.h"
#include "app/output_file.h"
#include "app/score_folder_choice.h"
#include "app/settings/kept_settings_backend.h"
#include "app/settings/run_settings.h"
#include "app/signal_watch.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/recording_file.h"
#include "backends/headless/script_file.h"
#include "backends/headless/scripted_backend.h"
#include "backends/headless/sound_log_file.h"
#include "backends/window/sdl_backend.h"
#include "backends/window/window_icon.h"
#include "backends/window/window_opening.h"
#include "content/icon_figure.h"
#include "frontend/run.h"
#include "platform/platform.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kNoWindow = 1;
constexpr int kFailed = 1;
constexpr int kWindowIconSize = 64;

int play(platform::Backend& backend, platform::AudioOut* audio, const app::Options& options,
         const std::filesystem::path& scoreDir) {
  // The outputs outlive the platform that writes to them.
  std::ofstream trace;
  app::openOutput(trace, options.trace, "trace");
  std::ofstream soundFile;
  app::openOutput(soundFile, options.soundLog, "sound log");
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
  app::checkOutput(trace, options.trace, "trace");
  app::checkOutput(soundFile, options.soundLog, "sound log");
  return code;
}

// Headless runs take settings only from a file --config names.
int playHeadless(std::optional<backends::headless::Script> script, const app::Options& options,
                 const app::settings::Settings& settings, const std::filesystem::path& scoreDir) {
  auto headless = script ? backends::headless::HeadlessBackend(std::move(*script))
                         : backends::headless::HeadlessBackend();
  headless.watchInterrupt(app::interruptedFlag());
  if (!options.config) return play(headless, nullptr, options, scoreDir);
  app::settings::KeptSettingsBackend kept(headless, settings);
  return play(kept, nullptr, options, scoreDir);
}

int playInWindow(std::optional<backends::headless::Script> script, const app::Options& options,
                 backends::window::WindowOptions windowOptions,
                 const std::filesystem::path& scoreDir) {
  windowOptions.scale = options.scale.value_or(0);  // 0: as large as the display allows
  windowOptions.fullscreen = options.fullscreen;
  std::string error;
  std::unique_ptr<backends::window::SdlBackend> window =
      backends::window::SdlBackend::open(windowOptions, error);
  if (!window) {
    std::cerr << backends::window::noWindowMessage(error) << "\n";
    return kNoWindow;
  }
  window->watchInterrupt(app::interruptedFlag());
  backends::window::setWindowIcon(window->window(),
                                  app::drawIcon(content::iconFigure(), kWindowIconSize));
  if (!script) return play(*window, window->audio(), options, scoreDir);
  backends::headless::ScriptedBackend scripted(*window, std::move(*script));
  return play(scripted, window->audio(), options, scoreDir);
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
  std::string problem;
  const std::optional<std::filesystem::path> scoreDir = app::chooseScoreFolder(options, problem);
  if (!scoreDir) {
    std::cerr << "mopster: cannot keep the high scores there: " << problem << "\n";
    return options.scoreDir ? kBadCommandLine : kFailed;
  }
  if (const auto clash = app::outputClash(options)) {
    std::cerr << "mopster: " << *clash << "\n";
    return kBadCommandLine;
  }
  std::optional<backends::headless::Script> script;
  if (options.script) {
    script = backends::headless::loadScriptFile(*options.script);
    if (!script) return kBadCommandLine;
  }

  backends::window::WindowOptions windowOptions;
  windowOptions.settingsFile = app::settings::readRunSettings(options, windowOptions.settings);
  if (options.headless)
    return playHeadless(std::move(script), options, windowOptions.settings, *scoreDir);
  return playInWindow(std::move(script), options, std::move(windowOptions), *scoreDir);
}

}  // namespace

int main(int argc, char** argv) {
  app::watchSignals();
  try {
    return runProgram(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "mopster: " << e.what() << "\n";
    return kFailed;
  }
}
