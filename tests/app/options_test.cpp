/*
 * Feeds argument lists to the parser and checks which of two results comes back: the options read,
 * or an error whose message is searched for the expected words. Accepted and refused lists are
 * kept in tables, and each failure prints the arguments that caused it. The remaining tests search
 * the usage text for option names and for the version line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace app {
namespace {

// Taking a vector lets a test pass a braced list, an empty one included, straight to the parser.
std::variant<Options, OptionsError> parse(const std::vector<std::string_view>& args) {
  return parseOptions(args);
}

// Leaves a space after each argument, the last one too, so a failure text can follow it directly.
std::string joined(const std::vector<std::string_view>& args) {
  std::string out;
  for (std::string_view a : args) out += std::string(a) + " ";
  return out;
}

TEST(CommandLine, NoArgumentsOpenAWindowAtNormalSpeed) {
  const auto parsed = parse({});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_FALSE(o.headless);
  // Each of these is tested for being set, not for its value: a scale of 0 would count as given
  // here.
  EXPECT_FALSE(o.script || o.record || o.trace || o.soundLog || o.scale || o.config);
  EXPECT_EQ(o.speedPercent, 100);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_FALSE(o.help);
}

TEST(CommandLine, EveryOptionIsRead) {
  // Mixes both spellings, a value as the next argument and a value after an equals sign. --help
  // stands in the middle on purpose of the check below: --record and --config behind it must still
  // be read.
  const auto parsed = parse({"--headless", "--script", "s.txt", "--trace=t.jsonl", "--sound-log",
                             "snd.jsonl", "--speed", "250", "--scale=4", "--fullscreen", "--help",
                             "--record", "game.txt", "--config", "my.ini"});
  // The message is fetched when the assertion fails, so std::get does not throw on a successful
  // parse.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<OptionsError>(parsed).message;
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script.value_or(""), "s.txt");
  EXPECT_EQ(o.trace.value_or(""), "t.jsonl");
  EXPECT_EQ(o.record.value_or(""), "game.txt");
  EXPECT_EQ(o.soundLog.value_or(""), "snd.jsonl");
  EXPECT_EQ(o.speedPercent, 250);
  EXPECT_EQ(o.scale.value_or(0), 4);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.config.value_or(""), "my.ini");
  EXPECT_TRUE(o.help);
}

TEST(CommandLine, SpeedAndScaleTakeTheirWholeRange) {
  struct Case {
    std::vector<std::string_view> args;
    int speed;
    // 0 means that no scale was given. It cannot be mixed up with a real one, since the parser
    // refuses --scale 0.
    int scale;
  };
  // Both ends of each range are accepted: 10 and 1000 for the speed, 1 and 10 for the scale. The
  // rows with just a scale expect the default speed, 100.
  const std::vector<Case> cases = {
      {{"--speed", "10"}, 10, 0},
      {{"--speed", "1000"}, 1000, 0},
      {{"--scale", "1"}, 100, 1},
      {{"--scale", "10"}, 100, 10},
      {{"--speed", "50", "--speed", "300"}, 300, 0},  // the last one counts
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << joined(c.args);
    EXPECT_EQ(std::get<Options>(parsed).speedPercent, c.speed) << joined(c.args);
    EXPECT_EQ(std::get<Options>(parsed).scale.value_or(0), c.scale) << joined(c.args);
  }
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view says;  // a part of the message
  };
  // The numbers 9 and 1001, 0 and 11 lie one step outside the ranges. In the --trace row the
  // following --headless is not swallowed as a file name, whereas -100 after --speed is taken as
  // the value and refused as a number. The twenty-digit scale does not fit an int; its message
  // need only name the option.
  const std::vector<Case> cases = {
      {{"--window"}, "unknown option '--window'"},
      {{"-x"}, "unknown option '-x'"},
      {{"HS.DAT"}, "unexpected argument 'HS.DAT'"},
      {{"--speed"}, "--speed needs a value"},
      {{"--speed="}, "--speed needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--trace", "--headless"}, "--trace needs a value"},
      {{"--record"}, "--record needs a value"},
      {{"--speed", "9"}, "'9'"},
      {{"--speed", "1001"}, "'1001'"},
      {{"--speed", "fast"}, "'fast'"},
      {{"--speed", "150%"}, "'150%'"},
      {{"--speed", "-100"}, "'-100'"},
      {{"--speed=99.5"}, "'99.5'"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "11"}, "'11'"},
      {{"--scale", "99999999999999999999"}, "--scale"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--score-dir"}, "--score-dir needs a value"},
      {{"--score-dir", "--user-scores"}, "--score-dir needs a value"},
      {{"--score-dir", "s", "--user-scores"}, "two places for the high scores"},
      {{"--user-scores=yes"}, "--user-scores takes no value"},
      {{"--version=2"}, "--version takes no value"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    // The list of arguments ends in a space, so this reads as the list followed by the word
    // accepted.
    ASSERT_TRUE(std::holds_alternative<OptionsError>(parsed)) << joined(c.args) << "accepted";
    const std::string& message = std::get<OptionsError>(parsed).message;
    EXPECT_NE(message.find(c.says), std::string::npos) << joined(c.args) << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string text = usage();
  // The placeholder is part of the text searched for, so renaming FILE or PERCENT in the usage
  // fails here too.
  for (std::string_view option :
       {"--headless", "--script FILE", "--record FILE", "--trace FILE", "--sound-log FILE",
        "--speed PERCENT", "--scale N", "--fullscreen", "--config FILE", "--help"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, TheScoreFolderAndVersionOptionsAreRead) {
  struct Case {
    std::vector<std::string_view> args;
    // Compared as an optional, so an unset folder differs from one given as an empty string.
    std::optional<std::string> scoreDir;
    bool userScores;
    bool version;
  };
  // Both spellings of --score-dir return the path as it was typed, relative or absolute.
  const std::vector<Case> cases = {
      {{}, std::nullopt, false, false},
      {{"--score-dir", "scores"}, "scores", false, false},
      {{"--score-dir=/var/games/mopster"}, "/var/games/mopster", false, false},
      {{"--user-scores", "--headless"}, std::nullopt, true, false},
      {{"--version"}, std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << joined(c.args);
    const Options& o = std::get<Options>(parsed);
    EXPECT_EQ(o.scoreDir, c.scoreDir) << joined(c.args);
    EXPECT_EQ(o.userScores, c.userScores) << joined(c.args);
    EXPECT_EQ(o.version, c.version) << joined(c.args);
  }
}

TEST(CommandLine, UsageNamesTheScoreFolderOptionsAndTheVersion) {
  const std::string text = usage();
  for (std::string_view option : {"--score-dir DIR", "--user-scores", "--version"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  const std::string version = versionLine();
  EXPECT_TRUE(version.starts_with("mopster ")) << version;
  // Looks for a digit, not a certain number, so a new version needs no change here.
  EXPECT_NE(version.find_first_of("0123456789"), std::string::npos) << version;
  // The usage must contain the whole version line, character for character; changing how one is
  // put together means changing the other.
  EXPECT_NE(text.find(version), std::string::npos) << "usage does not name " << version;
}

}  // namespace
}  // namespace app
