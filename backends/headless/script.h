#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

// The --script language: one command a line, '#' starts a comment.
//   key NAME | type TEXT | stick X Y | button 1|0 | wait MS | ticks N |
//   frames N | shot FILE | dump FILE | quit
// and, as recordings write them:
//   at MS | reads N | control keyboard|joystick | sound on|off
namespace backends::headless {

struct ScriptCommand {
  enum class Kind {
    Key,
    Stick,
    Button,
    Wait,
    Ticks,
    Frames,
    Shot,
    Dump,
    Quit,
    At,
    Reads,
    Control,
    Sound
  };
  Kind kind;
  int line = 0;      // line number in the script, from 1
  std::string text;  // Key: the key text (NUL + scan for extended); Shot/Dump: file
  long a = 0;        // Stick x, Button state, Wait ms, Ticks/Frames/Reads count,
                     // Control 1 for joystick, Sound 1 for on
  long b = 0;        // Stick y
  double ms = 0;     // At: the game time
};

using Script = std::vector<ScriptCommand>;

// A malformed line: the program stops before the game starts.
struct ScriptError : std::runtime_error {
  ScriptError(int lineNumber, const std::string& what)
      : std::runtime_error("script line " + std::to_string(lineNumber) + ": " + what),
        line(lineNumber) {}
  int line;
};

// The game waits for a key that the script can never give: exit code 2.
struct ScriptStall : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Script parseScript(std::string_view text);

// A script as its file holds it. A recording is written as the game goes,
// so a full disk or a crash can stop it in the middle of a line: the last
// line of a recording, without its newline, is that cut and no command, and
// the script ends before it.
struct ScriptText {
  Script script;
  int cutLine = 0;  // the line left out, from 1; 0 when there was none
};
ScriptText readScript(std::string_view text);

// What a replay of a cut recording says, once.
std::string cutMessage(std::string_view file, int cutLine);

// The settings a script's `control` and `sound` lines start the game with.
platform::PlaySettings startSettings(const Script& script);

// How a script names a key text: its name, or the one character it types;
// nothing for a key the language has no name for.
std::optional<std::string> keyName(std::string_view text);

}  // namespace backends::headless
