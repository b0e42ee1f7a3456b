#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The --script language: one command a line, '#' starts a comment.
//   key NAME | type TEXT | stick X Y | button 1|0 | wait MS | ticks N |
//   frames N | shot FILE | dump FILE | quit
namespace platform::harness {

struct ScriptCommand {
  enum class Kind { Key, Stick, Button, Wait, Ticks, Frames, Shot, Dump, Quit };
  Kind kind;
  int line = 0;      // line number in the script, from 1
  std::string text;  // Key: the key text (NUL + scan for extended); Shot/Dump: file
  long a = 0;        // Stick x, Button state, Wait ms, Ticks/Frames count
  long b = 0;        // Stick y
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

}  // namespace platform::harness
