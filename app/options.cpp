/*
 * Turns the program's arguments into Options, or into an OptionsError for the first fault met, and
 * builds the usage and version texts. Parser walks the arguments once: isFlag and takesValue sort
 * each name, then setFlag or setValue stores it. A name therefore stands in two functions, one to
 * recognise it and one to store it. File and folder names are only copied here, not looked up.
 */
#include "app/options.h"

#include <charconv>

#include "app/version.h"
#include "platform/quoted.h"

namespace app {
namespace {

// The whole text has to be a number within low..high. from_chars accepts no leading blank or plus
// sign and reports overflow as an error; the test on `end` refuses leftovers, so "150x" fails
// although 150 was read.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Has to list the same names as setFlag: parse() ignores setFlag's result, so a flag added only
// here would be accepted and do nothing.
bool isFlag(std::string_view arg) {
  return arg == "--headless" || arg == "--fullscreen" || arg == "--help" || arg == "-h" ||
         arg == "--user-scores" || arg == "--version";
}

// Options that stand alone; false when `arg` is none of them.
bool setFlag(std::string_view arg, Options& options) {
  if (arg == "--headless") {
    options.headless = true;
  } else if (arg == "--fullscreen") {
    options.fullscreen = true;
  } else if (arg == "--help" || arg == "-h") {
    options.help = true;
  } else if (arg == "--user-scores") {
    options.userScores = true;
  } else if (arg == "--version") {
    options.version = true;
  } else {
    return false;
  }
  return true;
}

// Has to match the branches of setValue, which returns no error for a name it lacks: the value
// would be taken and lost.
bool takesValue(std::string_view arg) {
  return arg == "--script" || arg == "--trace" || arg == "--sound-log" || arg == "--speed" ||
         arg == "--scale" || arg == "--record" || arg == "--score-dir" || arg == "--config";
}

// Sets the option `arg` that takes `value`; the error when the value is bad.
std::optional<OptionsError> setValue(std::string_view arg, std::string_view value,
                                     Options& options) {
  if (arg == "--script") {
    options.script = std::string(value);
  } else if (arg == "--record") {
    options.record = std::string(value);
  } else if (arg == "--trace") {
    options.trace = std::string(value);
  } else if (arg == "--sound-log") {
    options.soundLog = std::string(value);
  } else if (arg == "--config") {
    options.config = std::string(value);
  } else if (arg == "--score-dir") {
    options.scoreDir = std::string(value);
  } else if (arg == "--speed") {
    std::optional<int> speed = wholeNumber(value, platform::kSlowestSpeed, platform::kFastestSpeed);
    if (!speed) {
      return OptionsError{"--speed must be a whole number of percent from " +
                          std::to_string(platform::kSlowestSpeed) + " to " +
                          std::to_string(platform::kFastestSpeed) + ", not " +
                          platform::quoted(value)};
    }
    options.speedPercent = *speed;
  } else if (arg == "--scale") {
    std::optional<int> scale = wholeNumber(value, 1, kLargestScale);
    if (!scale) {
      return OptionsError{"--scale must be a whole number from 1 to " +
                          std::to_string(kLargestScale) + ", not " + platform::quoted(value)};
    }
    options.scale = *scale;
  }
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::span<const std::string_view> args) : args_(args) {}

  std::variant<Options, OptionsError> parse() {
    Options options;
    for (next_ = 0; next_ < args_.size();) {
      std::string_view arg = args_[next_++];
      std::optional<std::string_view> attached;
      // "--speed=200" becomes "--speed" and "200". Only the first '=' splits, so "--trace=a=b"
      // names the file "a=b". A single dash is not split: "-h=1" stays whole and is refused as
      // unknown.
      if (std::size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
        attached = arg.substr(equals + 1);
        arg = arg.substr(0, equals);
      }
      if (!takesValue(arg)) {
        const bool known = isFlag(arg);
        // Tests that a '=' was there, not that text follows it, so "--headless=" is refused too.
        if (attached) {
          return error(known ? std::string(arg) + " takes no value"
                             : "unknown option " + platform::quoted(arg));
        }
        if (!known) {
          return error((arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
                       platform::quoted(arg));
        }
        setFlag(arg, options);
        continue;
      }
      // A next argument starting with "--" counts as another option, so "--trace --headless" says
      // that --trace needs a value; "--trace=--odd" still names such a file. One dash passes as a
      // value, so "--speed -5" reaches the range test.
      std::string_view value;
      if (attached) {
        value = *attached;
      } else if (next_ < args_.size() && !args_[next_].starts_with("--")) {
        value = args_[next_++];
      }
      // Catches a missing value, an empty argument and "--trace=" alike.
      if (value.empty()) return error(std::string(arg) + " needs a value");
      if (auto bad = setValue(arg, value, options)) return *bad;
    }
    // Waits until the loop is done, as the two options may come in either order.
    if (options.scoreDir && options.userScores) {
      return error("--score-dir and --user-scores name two places for the high scores; give one");
    }
    return options;
  }

 private:
  static OptionsError error(std::string message) { return OptionsError{std::move(message)}; }

  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
};

}  // namespace

// The result holds its own strings, so the text behind `args` need only last until this returns.
std::variant<Options, OptionsError> parseOptions(std::span<const std::string_view> args) {
  return Parser(args).parse();
}

// The ranges for --speed and --scale are typed out in this text, while the error messages build
// theirs from the constants: a changed limit has to be changed here as well.
std::string usage() {
  return "usage: mopster [--headless] [--script FILE] [--record FILE] [--trace FILE]\n"
         "               [--sound-log FILE] [--speed PERCENT] [--scale N] [--fullscreen]\n"
         "               [--score-dir DIR | --user-scores] [--config FILE] [--help] [--version]\n"
         "  --headless         play without a window or sound, as fast as the machine goes\n"
         "  --script FILE      take keys and joystick moves from FILE (see docs/headless.md)\n"
         "  --record FILE      write every key and stick move the game takes to FILE, as a\n"
         "                     script that --script FILE replays exactly\n"
         "  --trace FILE       write a JSON line for every tick, frame and event to FILE\n"
         "  --sound-log FILE   write a JSON line for every tone, silence and stop to FILE\n"
         "  --speed PERCENT    game speed, 10 to 1000 (default 100; 200 is twice as fast)\n"
         "  --scale N          window size N times 320x240, 1 to 10 (default: fit the display)\n"
         "  --fullscreen       fill the screen\n"
         "  --score-dir DIR    keep the high scores (HS.DAT) in DIR (default: the current folder)\n"
         "  --user-scores      keep them in your data folder (~/.local/share/mopster)\n"
         "  --config FILE      keep the settings in FILE instead of ~/.config/mopster/mopster.ini\n"
         "                     (headless runs read settings only from a FILE given here)\n"
         "  --help             show this and stop\n"
         "  --version          show the version (" +
         versionLine() + ") and stop\n";
}

std::string versionLine() {
  return "mopster " + std::string(kVersion);
}

}  // namespace app
