/*
 * Turns the text of the settings file into Settings and back. The ini parser pulls the text
 * through nextLine and hands each name and value to onSetting, which picks the Line method for the
 * section; both callbacks work on the same Reading. A value that is not understood leaves its
 * field alone and is noted with its line. Once the parser is done, parseSettings joins the two
 * sides of the window size and makes one message out of the first fault.
 */
#include "platform/settings/settings_file.h"

#include <fcntl.h>
#include <ini.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"

namespace platform::settings {

namespace fs = std::filesystem;

namespace {

// Case does not matter, so "YES" and "On" count as true. Any other word gives nothing, which is
// not the same as false: the caller reports it.
std::optional<bool> yesNo(std::string_view v) {
  for (const char* yes : {"yes", "on", "true", "1"})
    if (strcasecmp(std::string(v).c_str(), yes) == 0) return true;
  for (const char* no : {"no", "off", "false", "0"})
    if (strcasecmp(std::string(v).c_str(), no) == 0) return false;
  return std::nullopt;
}

std::optional<int> sideLength(std::string_view v, int smallest) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value has to be the number: "640px" stops at the 'p' and is refused, as are an empty
  // value, a leading '+' and a number too big for an int.
  if (ec != std::errc{} || end != v.data() + v.size() || n < smallest || n > kLargestSide)
    return std::nullopt;
  return n;
}

// The parse in progress: the settings so far, the line being read and the
// first thing that was wrong.
struct Reading {
  std::string_view text;
  std::size_t at = 0;
  int line = 0;           // of the last piece handed to the parser
  bool lineEnded = true;  // the last piece ended its line
  Settings settings;
  std::optional<int> width, height;
  int firstBadLine = 0;
  std::string firstBadWhat;

  void bad(std::string what) {
    // Lines count from 1, so 0 means that nothing was wrong yet. Later faults are dropped because
    // the player is told only of the first.
    if (firstBadLine != 0) return;
    firstBadLine = line;
    firstBadWhat = std::move(what);
  }
};

// Hands the parser one line at a time, as fgets does, and counts them.
char* nextLine(char* out, int size, void* stream) {
  auto& r = *static_cast<Reading*>(stream);
  // Null tells the parser that the text is at its end. A buffer under two characters could not
  // hold one character and the closing NUL.
  if (r.at >= r.text.size() || size < 2) return nullptr;
  // A line too long for the buffer comes in several pieces, and only the first one counts. With a
  // size of 200, a line of 250 characters comes as 199 and then the rest, both under the same
  // number.
  if (r.lineEnded) ++r.line;
  std::size_t n = 0;
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  while (n < room && r.at < r.text.size()) {
    char c = r.text[r.at++];
    // A NUL in the text would end the C string early and hide the rest of the line from the
    // parser, so it becomes a blank.
    out[n++] = c == '\0' ? ' ' : c;
    if (c == '\n') break;
  }
  out[n] = '\0';
  r.lineEnded = n > 0 && out[n - 1] == '\n';
  return out;
}

bool is(std::string_view a, const char* b) {
  return strcasecmp(std::string(a).c_str(), b) == 0;
}

// One line of a section: false (the fault noted) when it is not understood.
struct Line {
  Reading& r;
  std::string_view section, name, value;

  bool badValue() const {
    r.bad("'" + std::string(value) + "' is not a value for [" + std::string(section) + "] " +
          std::string(name));
    return false;
  }
  bool unknown() const {
    r.bad("unknown setting [" + std::string(section) + "] " + std::string(name));
    return false;
  }
  template <typename T, typename Parse>
  bool set(T& field, Parse parse) const {
    // The field is written only after a good parse, so a bad value leaves the default, or what an
    // earlier line had set.
    auto parsed = parse(value);
    if (!parsed) return badValue();
    field = *parsed;
    return true;
  }

  bool game() const {
    if (is(name, "control")) return set(r.settings.control, controlFromName);
    if (is(name, "sound")) return set(r.settings.soundOn, yesNo);
    return unknown();
  }

  bool window() const {
    auto length = [](int smallest) {
      return [smallest](std::string_view v) { return sideLength(v, smallest); };
    };
    if (is(name, "fullscreen")) return set(r.settings.fullscreen, yesNo);
    if (is(name, "pause_on_focus_loss")) return set(r.settings.pauseOnFocusLoss, yesNo);
    // The sides wait in Reading rather than in the settings, since one without the other does not
    // make a window size.
    if (is(name, "width")) return set(r.width, length(kSmallestWidth));
    if (is(name, "height")) return set(r.height, length(kSmallestHeight));
    if (is(name, "scaling")) return set(r.settings.scaling, scalingFromName);
    return unknown();
  }

  // Here the name is the physical key, which can be any text, and the value is the game's key,
  // which must be a known one.
  bool key() const {
    auto key = gameKeyFromName(value);
    if (!key) {
      r.bad("'" + std::string(value) +
            "' is not one of the game's keys (Left, Right, Up, Down, End, PgDn, Space, Esc)");
      return false;
    }
    // Names are compared without case, so a key has one entry at most: "W = Up" followed by "w =
    // Down" leaves a single entry, still spelled W, that means Down.
    for (auto& b : r.settings.keys) {
      if (is(b.physicalKey, std::string(name).c_str())) {
        b.key = *key;  // the later line wins
        return true;
      }
    }
    r.settings.keys.push_back({std::string(name), *key});
    return true;
  }
};

// The parser takes 1 as understood and 0 as a fault in this line, which then counts towards the
// line number it returns.
int onSetting(void* user, const char* section, const char* name, const char* value) {
  auto& r = *static_cast<Reading*>(user);
  const Line line{r, section, name, value};
  if (is(section, "game")) return line.game() ? 1 : 0;
  if (is(section, "window")) return line.window() ? 1 : 0;
  if (is(section, "keys")) return line.key() ? 1 : 0;
  r.bad("unknown section [" + std::string(section) + "]");
  return 0;
}

}  // namespace

ReadResult parseSettings(std::string_view text, const std::string& fileName) {
  Reading r;
  r.text = text;
  // Gives 0 when every line was taken, else the number of the first line that was not.
  const int syntaxLine = ini_parse_stream(&nextLine, &r, &onSetting, &r);
  ReadResult result;
  result.settings = r.settings;
  // A size is kept only whole: both sides given and good.
  if (r.width && r.height) result.settings.windowSize = WindowSize{*r.width, *r.height};
  int line = r.firstBadLine;
  std::string what = r.firstBadWhat;
  // The parser reports the first line it could not take, its own kind of
  // fault (no '=', no closing ']') or one of ours.
  if (syntaxLine > 0 && (line == 0 || syntaxLine < line)) {
    line = syntaxLine;
    what = "not a setting";
  }
  if (line > 0) {
    result.problem = "mopster: " + fileName + " line " + std::to_string(line) + ": " + what +
                     "; using the defaults for what could not be read";
  }
  return result;
}

ReadResult readSettingsFile(const fs::path& file) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  // A first run has no file yet, which is no problem to report.
  if (status.type() == fs::file_type::not_found) return {};
  std::ifstream in;
  // A directory can be opened for reading on some systems and fails only later; left unopened, it
  // ends in the "cannot read" message below.
  if (status.type() != fs::file_type::directory) in.open(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it goes on to the parser as empty
  // text and gives the defaults.
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    ReadResult r;
    r.problem = "mopster: cannot read " + file.string() + "; using the default settings";
    return r;
  }
  return parseSettings(text.str(), file.string());
}

std::string formatSettings(const Settings& s) {
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  std::ostringstream out;
  out << "# mopster's settings, kept between runs. The game rewrites this file\n"
         "# when a setting changes in play.\n"
         "[game]\n"
      << "control = " << controlName(s.control) << "\n"
      << "sound = " << (s.soundOn ? "on" : "off") << "\n"
      << "\n[window]\n"
      << "fullscreen = " << yes(s.fullscreen) << "\n";
  // Written as a pair or not at all, just as parseSettings accepts them.
  if (s.windowSize) {
    out << "width = " << s.windowSize->width << "\n"
        << "height = " << s.windowSize->height << "\n";
  }
  out << "scaling = " << scalingName(s.scaling) << "\n"
      << "pause_on_focus_loss = " << yes(s.pauseOnFocusLoss) << "\n"
      << "\n# Extra keys: a key as SDL names it, then the game's key it stands for\n"
         "# (Left, Right, Up, Down, End, PgDn, Space, Esc), e.g. W = Up\n"
         "[keys]\n";
  for (const auto& b : s.keys) out << b.physicalKey << " = " << gameKeyName(b.key) << "\n";
  return out.str();
}

bool writeSettingsFile(const fs::path& file, const Settings& settings, std::string& error) {
  std::error_code ec;
  // A bare file name has no parent path, so the current folder stands in for it.
  fs::create_directories(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
  return replaceFile(file, formatSettings(settings), error);
}

std::optional<fs::path> defaultSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The base directory rules: a relative path there is to be ignored.
  if (config && *config == '/') return fs::path(config) / "mopster" / "mopster.ini";
  const char* home = std::getenv("HOME");
  // Reached when XDG_CONFIG_HOME is unset, empty or relative; an empty HOME counts as unset too.
  if (home && *home) return fs::path(home) / ".config" / "mopster" / "mopster.ini";
  return std::nullopt;
}

}  // namespace platform::settings
