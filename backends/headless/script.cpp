/*
 * Turns the text of a script into a list of commands and gives the names by which scripts call
 * keys. parseScript() walks the text line by line and gives each line to a LineParser of its own,
 * which appends what it finds to the one shared Script; a bad line throws ScriptError and no
 * script comes back. readScript() first drops the cut last line of a recording, then parses the
 * rest. One table of named keys serves both directions, so a name from keyName() parses back to
 * the same key text.
 */
#include "backends/headless/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "backends/headless/recording_header.h"
#include "platform/input.h"
#include "platform/quoted.h"

namespace backends::headless {
namespace {

struct NamedKey {
  std::string_view name;
  std::string text;
};

// Keys with a name; any other key is written as the one character it types.
std::vector<NamedKey> namedKeys() {
  using namespace platform::keys;
  std::vector<NamedKey> named{
      {"Left", extended(kLeft)}, {"Right", extended(kRight)},
      {"Up", extended(kUp)},     {"Down", extended(kDown)},
      {"Home", extended(kHome)}, {"End", extended(kEnd)},
      {"PgUp", extended(kPgUp)}, {"PgDn", extended(kPgDn)},
      {"Ins", extended(kIns)},   {"Del", extended(kDel)},
      {"Space", ordinary(' ')},  {"Enter", ordinary(kEnter)},
      {"Esc", ordinary(kEsc)},   {"Backspace", ordinary(kBackspace)},
      {"Tab", ordinary(kTab)},
  };
  constexpr std::array<std::string_view, 10> kFunctionKeys{"F1", "F2", "F3", "F4", "F5",
                                                           "F6", "F7", "F8", "F9", "F10"};
  for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
    // Needs the codes of F1 to F10 to follow each other: i = 9 gives kF1 + 9 for F10.
    named.push_back({kFunctionKeys[i], extended(static_cast<unsigned char>(kF1 + i))});
  }
  return named;
}

const std::vector<NamedKey>& allNamedKeys() {
  static const std::vector<NamedKey> kNamedKeys = namedKeys();
  return kNamedKeys;
}

// The carriage return counts as a blank, so lines that end in CR LF parse like the others.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // The casts keep tolower() defined for bytes above 0x7f, and the four-iterator equal() is false
  // when the lengths differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::optional<std::string> keyText(std::string_view name) {
  // One character stands for itself before the table is asked, so its case counts: "key a" and
  // "key A" differ, while "esc" and "Esc" are the same key.
  if (name.size() == 1) return std::string(name);
  for (const NamedKey& key : allNamedKeys()) {
    if (sameIgnoringCase(name, key.name)) return key.text;
  }
  return std::nullopt;
}

// Cuts a trailing comment: a '#' that follows a blank. `s` is what follows
// the command and its blank, so a '#' at its start counts too.
std::string_view withoutComment(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && (i == 0 || isBlank(s[i - 1]))) return s.substr(0, i);
  }
  return s;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Parses one line. An empty or comment line adds nothing, a `type` line adds one command for each
// character, and any other good line adds exactly one.
class LineParser {
 public:
  LineParser(int line, Script& out) : line_(line), out_(out) {}

  void parse(std::string_view text) {
    std::string_view body = text;
    while (!body.empty() && isBlank(body.front())) body.remove_prefix(1);
    if (body.empty() || body.front() == '#') return;
    std::size_t end = 0;
    while (end < body.size() && !isBlank(body[end])) ++end;
    std::string_view command = body.substr(0, end);
    // The argument of key and type starts after exactly one blank.
    std::string_view rest = end < body.size() ? body.substr(end + 1) : std::string_view{};

    if (command == "key") return parseKey(rest);
    if (command == "type") return parseType(rest);
    // key and type have left by now, because a '#' or a blank can be part of what they name.
    std::vector<std::string_view> args = words(withoutComment(rest));
    if (command == "stick") {
      // expectCount() throws when a word is missing, so it has to run before args is indexed; the
      // same holds for the other counted commands below.
      expectCount(command, args, 2);
      add(ScriptCommand::Kind::Stick, "", number(args[0], "x", 0, 255),
          number(args[1], "y", 0, 255));
    } else if (command == "button") {
      expectCount(command, args, 1);
      add(ScriptCommand::Kind::Button, "", number(args[0], "button state", 0, 1));
    } else if (command == "wait") {
      expectCount(command, args, 1);
      add(ScriptCommand::Kind::Wait, "", number(args[0], "milliseconds", 0, kLongest));
    } else if (command == "ticks") {
      expectCount(command, args, 1);
      add(ScriptCommand::Kind::Ticks, "", number(args[0], "tick count", 0, kLongest));
    } else if (command == "frames") {
      expectCount(command, args, 1);
      add(ScriptCommand::Kind::Frames, "", number(args[0], "frame count", 0, kLongest));
    } else if (command == "shot" || command == "dump") {
      // The file name is the rest of the line, not one word, so it may hold blanks, and a '#'
      // inside a word stays: "shot my run#1.png # end" names "my run#1.png".
      std::string_view file = trimmed(withoutComment(rest));
      if (file.empty()) fail(std::string(command) + " needs a file name");
      add(command == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump,
          std::string(file));
    } else if (command == "quit") {
      expectCount(command, args, 0);
      add(ScriptCommand::Kind::Quit, "");
    } else if (command == "at") {
      expectCount(command, args, 1);
      add(ScriptCommand::Kind::At, "");
      // The time goes into ms because a, a long, would lose the fraction a game time can have.
      out_.back().ms = milliseconds(args[0]);
    } else if (command == "reads") {
      expectCount(command, args, 1);
      add(ScriptCommand::Kind::Reads, "", number(args[0], "read count", 0, kLongest));
    } else if (command == "control" || command == "sound") {
      parseSetting(command, args);
    } else {
      fail("unknown command " + platform::quoted(command));
    }
  }

 private:
  // About eleven days of game time: more than any run needs, and far from overflow.
  static constexpr long kLongest = 999'999'999;

  [[noreturn]] void fail(const std::string& what) const { throw ScriptError(line_, what); }

  void add(ScriptCommand::Kind kind, std::string text, long a = 0, long b = 0) {
    out_.push_back(ScriptCommand{kind, line_, std::move(text), a, b});
  }

  void parseKey(std::string_view rest) {
    std::string_view name = trimmed(rest);
    // "key  " names the space bar by the character itself.
    if (name.empty() && !rest.empty() && rest.front() == ' ') name = " ";
    if (name.empty()) fail("key needs a key name");
    // A comment may follow a key's name; "key #" itself is the # key.
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
      // The scan starts at 1 so that a leading '#' stays a key. In "Esc # menu" the blank at 3
      // comes before a '#', which leaves "Esc".
      if (isBlank(name[i]) && name[i + 1] == '#') {
        name = trimmed(name.substr(0, i));
        break;
      }
    }
    std::optional<std::string> key = keyText(name);
    if (!key) fail("unknown key name " + platform::quoted(name));
    add(ScriptCommand::Kind::Key, *key);
  }

  // A start setting: before every command that feeds the game.
  void parseSetting(std::string_view command, const std::vector<std::string_view>& args) {
    const bool control = command == "control";
    const std::string_view on = control ? "joystick" : "on";
    const std::string_view off = control ? "keyboard" : "off";
    // Settings may follow each other in either order, but once any other command is in the list
    // they come too late: startSettings() gives them for the start of the game, and the runner
    // skips them.
    const bool settingsOnly = std::all_of(out_.begin(), out_.end(), [](const ScriptCommand& c) {
      return c.kind == ScriptCommand::Kind::Control || c.kind == ScriptCommand::Kind::Sound;
    });
    if (!settingsOnly) fail(std::string(command) + " must come before every other command");
    if (args.size() != 1 || (args[0] != on && args[0] != off)) {
      fail(std::string(command) + " must be followed by " + std::string(on) + " or " +
           std::string(off));
    }
    add(control ? ScriptCommand::Kind::Control : ScriptCommand::Kind::Sound, "",
        args[0] == on ? 1 : 0);
  }

  // A game time: whole milliseconds or a decimal fraction of them.
  double milliseconds(std::string_view word) const {
    double value = 0;
    auto [end, error] =
        std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::fixed);
    bool whole = error == std::errc{} && end == word.data() + word.size();
    // The fixed format stops at the e of "1e3", so that is refused, while "16.5" passes.
    // from_chars() also reads "inf" and "nan"; the isfinite() test is what stops nan, which
    // neither comparison would.
    if (!whole || !std::isfinite(value) || value < 0 || value > kLongest) {
      fail("the game time must be a number of milliseconds from 0 to " + std::to_string(kLongest) +
           ", not " + platform::quoted(word));
    }
    return value;
  }

  void parseType(std::string_view rest) {
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    if (rest.empty()) fail("type needs the text to type");
    // Everything but one final CR is typed, blanks and '#' included: "type a #" adds three keys.
    for (char c : rest) add(ScriptCommand::Kind::Key, std::string(1, c));
  }

  void expectCount(std::string_view command, const std::vector<std::string_view>& args,
                   std::size_t count) const {
    if (args.size() < count) {
      fail(std::string(command) + " needs " + std::to_string(count) +
           (count == 1 ? " number" : " numbers"));
    }
    if (args.size() > count) {
      fail("too much after " + std::string(command) + ": " + platform::quoted(args[count]));
    }
  }

  long number(std::string_view word, std::string_view what, long low, long high) const {
    long value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A number followed by anything else, as in "12ms", and one too large for long both fail here,
    // before the range is looked at.
    bool whole = error == std::errc{} && end == word.data() + word.size();
    if (!whole || value < low || value > high) {
      fail("the " + std::string(what) + " must be a whole number from " + std::to_string(low) +
           " to " + std::to_string(high) + ", not " + platform::quoted(word));
    }
    return value;
  }

  int line_;
  Script& out_;
};

}  // namespace

// The table comes first, so a blank is "Space" and not itself. Of the rest only '!' to '~' type
// themselves; other control characters and bytes above 126 have no name, whatever the sign of
// char.
std::optional<std::string> keyName(std::string_view text) {
  for (const NamedKey& key : allNamedKeys()) {
    if (text == key.text) return std::string(key.name);
  }
  const bool typesItself = text.size() == 1 && text[0] > ' ' && text[0] < 127;
  if (typesItself) return std::string(text);
  return std::nullopt;
}

platform::PlaySettings startSettings(const Script& script) {
  platform::PlaySettings settings;
  for (const ScriptCommand& command : script) {
    // A later line of the same kind replaces an earlier one, and a setting without a line stays
    // unset.
    if (command.kind == ScriptCommand::Kind::Control) settings.joystickControl = command.a != 0;
    if (command.kind == ScriptCommand::Kind::Sound) settings.soundOn = command.a != 0;
  }
  return settings;
}

Script parseScript(std::string_view text) {
  Script script;
  int line = 0;
  while (!text.empty()) {
    ++line;
    std::size_t end = text.find('\n');
    std::string_view current = text.substr(0, end);
    // Without a newline the line is all that is left, and taking all of it ends the loop; a
    // newline at the very end makes no extra empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    LineParser(line, script).parse(current);
  }
  return script;
}

ScriptText readScript(std::string_view text) {
  ScriptText read;
  // A script that does not open as a recording keeps its last line even without a newline.
  // readHeader() succeeds only after a whole line, so rfind() below finds a newline.
  if (!text.empty() && text.back() != '\n' && readHeader(text)) {
    const std::size_t cut = text.rfind('\n') + 1;  // a header is a whole line at least
    // Counts the lines kept and adds one: two whole lines before the cut make cutLine 3.
    read.cutLine = 1 + static_cast<int>(std::count(text.begin(), text.begin() + cut, '\n'));
    text = text.substr(0, cut);
  }
  read.script = parseScript(text);
  return read;
}

std::string cutMessage(std::string_view file, int cutLine) {
  return "the recording " + platform::quoted(file) + " was cut short in line " +
         std::to_string(cutLine) + " (by a full disk or a crash); it replays up to the line before";
}

}  // namespace backends::headless
