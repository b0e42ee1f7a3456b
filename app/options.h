#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/timing.h"

// The command line:
//   mopster [--headless] [--script FILE] [--record FILE] [--trace FILE]
//           [--sound-log FILE] [--speed PERCENT] [--scale N] [--fullscreen]
//           [--score-dir DIR | --user-scores] [--config FILE] [--help] [--version]
namespace app {

struct Options {
  bool headless = false;
  std::optional<std::string> script;
  std::optional<std::string> record;  // the game's input, written as a script
  std::optional<std::string> trace;
  std::optional<std::string> soundLog;
  int speedPercent = 100;    // 200 plays twice as fast
  std::optional<int> scale;  // window size N x (320x240); unset: fit the display
  bool fullscreen = false;
  // Where HS.DAT is kept: the current folder unless one of these says otherwise.
  std::optional<std::string> scoreDir;
  bool userScores = false;            // the player's own data folder (see app/score_folder.h)
  std::optional<std::string> config;  // the settings file to use instead of the usual one
  bool help = false;
  bool version = false;
};

inline constexpr int kLargestScale = 10;

// What is wrong with a command line, in one line for the player.
struct OptionsError {
  std::string message;
};

// The arguments after the program's name. Each value may follow its option
// as the next argument or after '=' ("--speed=200").
std::variant<Options, OptionsError> parseOptions(std::span<const std::string_view> args);

// The usage text, several lines, each ending in "\n".
std::string usage();

// "mopster 1.0.0": what --version prints, without the line end.
std::string versionLine();

}  // namespace app
