#include "app/settings/settings_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "app/file_system.h"
#include "app/known_folders.h"
#include "app/settings/ini_lines.h"
#include "platform/quoted.h"

#include "app/atomic_file.h"

namespace app::settings {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGameKeyList = "Left, Right, Up, Down, Jump, End, PgDn, Esc";

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names in the file are matched without regard to case, as ASCII.
bool is(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

std::optional<bool> yesNo(std::string_view v) {
  for (const char* yes : {"yes", "on", "true", "1"})
    if (is(v, yes)) return true;
  for (const char* no : {"no", "off", "false", "0"})
    if (is(v, no)) return false;
  return std::nullopt;
}

std::optional<int> sideLength(std::string_view v, int smallest) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc{} || end != v.data() + v.size() || n < smallest || n > kLargestSide)
    return std::nullopt;
  return n;
}

// A whole number from 0 to 100; one between the steps goes to the nearest
// step (55 to 60), as the options screen moves in steps.
std::optional<int> volumeLevel(std::string_view v) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc{} || end != v.data() + v.size() || n < 0 || n > 100) return std::nullopt;
  return (n + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

bool isVolume(int volume) {
  return volume >= 0 && volume <= 100 && volume % kVolumeStep == 0;
}

bool inRange(const WindowSize& size) {
  return size.width >= kSmallestWidth && size.width <= kLargestSide &&
         size.height >= kSmallestHeight && size.height <= kLargestSide;
}

// A name a key can have in [keys]: SDL's names are printable, and a byte of
// control in a name is the sign of a damaged file.
bool isKeyName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

enum class Section { None, Game, Window, Keys, Unknown };

Section sectionNamed(std::string_view name) {
  if (is(name, "game")) return Section::Game;
  if (is(name, "window")) return Section::Window;
  if (is(name, "keys")) return Section::Keys;
  return Section::Unknown;
}

// The parse in progress: the settings so far and the first thing that was
// wrong. Every line is read in one step, whatever the number of lines.
class Reading {
 public:
  void line(const IniLine& l) {
    line_ = l.number;
    switch (l.kind) {
      case IniLine::Kind::Blank:
      case IniLine::Kind::Comment:
        return;
      case IniLine::Kind::TooLong:
        return bad("a line longer than " + std::to_string(kLongestLine) + " bytes");
      case IniLine::Kind::Unclosed:
        return bad(platform::quoted(l.text) + " has no closing ']'");
      case IniLine::Kind::NotASetting:
        return bad(platform::quoted(l.text) + " is not a setting");
      case IniLine::Kind::Section:
        section_ = sectionNamed(l.name);
        sectionName_ = l.name;
        return;
      case IniLine::Kind::Setting:
        return setting(l.name, l.value);
    }
  }

  ReadResult result(const std::string& fileName) const {
    ReadResult r;
    r.settings = settings_;
    // A size is kept only whole: both sides given and good.
    if (width_ && height_) r.settings.windowSize = WindowSize{*width_, *height_};
    if (firstBadLine_ > 0) {
      std::string problem = "mopster: ";
      problem += fileName;
      problem += " line ";
      problem += std::to_string(firstBadLine_);
      problem += ": ";
      problem += firstBadWhat_;
      problem += "; using the defaults for what could not be read";
      r.problem = std::move(problem);
    }
    return r;
  }

 private:
  void bad(std::string what) {
    if (firstBadLine_ != 0) return;
    firstBadLine_ = line_;
    firstBadWhat_ = std::move(what);
  }

  template <typename T, typename Parse>
  void set(T& field, std::string_view name, std::string_view value, Parse parse) {
    if (auto parsed = parse(value)) {
      field = *parsed;
      return;
    }
    std::string what = platform::quoted(value);
    what += " is not a value for [";
    what += section_ == Section::Game ? "game" : "window";
    what += "] ";
    what += name;
    bad(std::move(what));
  }

  void setting(std::string_view name, std::string_view value) {
    switch (section_) {
      case Section::None:
        return bad("a setting before any [section]");
      case Section::Unknown:
        return bad("unknown section " + platform::quoted(sectionName_));
      case Section::Game:
        return game(name, value);
      case Section::Window:
        return window(name, value);
      case Section::Keys:
        return key(name, value);
    }
  }

  void unknown(std::string_view name) {
    std::string what = "unknown setting ";
    what += platform::quoted(name);
    what += section_ == Section::Game ? " in [game]" : " in [window]";
    bad(std::move(what));
  }

  void game(std::string_view name, std::string_view value) {
    if (is(name, "control")) return set(settings_.control, "control", value, controlFromName);
    if (is(name, "sound")) return set(settings_.soundOn, "sound", value, yesNo);
    if (is(name, "volume")) return set(settings_.volume, "volume", value, volumeLevel);
    unknown(name);
  }

  void window(std::string_view name, std::string_view value) {
    auto length = [](int smallest) {
      return [smallest](std::string_view v) { return sideLength(v, smallest); };
    };
    if (is(name, "fullscreen")) return set(settings_.fullscreen, "fullscreen", value, yesNo);
    if (is(name, "pause_on_focus_loss"))
      return set(settings_.pauseOnFocusLoss, "pause_on_focus_loss", value, yesNo);
    if (is(name, "width")) return set(width_, "width", value, length(kSmallestWidth));
    if (is(name, "height")) return set(height_, "height", value, length(kSmallestHeight));
    if (is(name, "scaling")) return set(settings_.scaling, "scaling", value, scalingFromName);
    if (is(name, "palette")) return set(settings_.palette, "palette", value, paletteFromName);
    if (is(name, "screenshot"))
      return set(settings_.screenshot, "screenshot", value, screenshotShapeFromName);
    unknown(name);
  }

  void key(std::string_view name, std::string_view value) {
    if (name.empty()) return bad("no key named before " + platform::quoted(value));
    if (!isKeyName(name)) return bad(platform::quoted(name) + " is not a key's name");
    const auto key = gameKeyFromName(value);
    if (!key) {
      std::string what = platform::quoted(value);
      what += " is not one of the game's keys (";
      what += kGameKeyList;
      what += ")";
      return bad(std::move(what));
    }
    // A later line for the same key wins, in the first one's place.
    const auto [at, added] = keyIndex_.try_emplace(lowered(name), settings_.keys.size());
    if (added) {
      settings_.keys.push_back({std::string(name), *key});
    } else {
      settings_.keys[at->second].key = *key;
    }
  }

  Settings settings_;
  std::optional<int> width_, height_;
  std::unordered_map<std::string, std::size_t> keyIndex_;  // lower-cased name: place in keys
  Section section_ = Section::None;
  std::string_view sectionName_;
  int line_ = 0;
  int firstBadLine_ = 0;
  std::string firstBadWhat_;
};

// A file there that the game must leave as it is, and why, in one line.
ReadResult notRead(const fs::path& file, std::string_view why) {
  ReadResult r;
  std::string problem = "mopster: ";
  problem += app::utf8(file);
  problem += why;
  problem += "; using the default settings, and the file is left as it is";
  r.problem = std::move(problem);
  r.replaceable = false;
  return r;
}

std::string becauseOf(int error) {
  std::string why = ": cannot be read (";
  why += std::strerror(error);
  why += ")";
  return why;
}

}  // namespace

ReadResult parseSettings(std::string_view text, const std::string& fileName) {
  Reading reading;
  IniLines lines(text);
  for (IniLine line; lines.next(line);) reading.line(line);
  return reading.result(fileName);
}

ReadResult readSettingsFile(const fs::path& file) {
  // Without waiting, so that a FIFO in the file's place cannot hold start-up.
  app::File open =
      app::File::openToRead(file, app::File::Links::Refuse, app::File::Pipes::DoNotWait);
  if (!open.isOpen()) {
    if (errno == ENOENT) return {};
    return notRead(file, errno == ELOOP ? " is a symbolic link" : becauseOf(errno));
  }
  const auto st = open.entry();
  if (!st) return notRead(file, becauseOf(errno));
  if (st->kind != app::Kind::PlainFile) return notRead(file, " is not a plain file");
  const std::string tooLarge = " is larger than " + std::to_string(kLargestFile >> 20) + " MB";
  if (st->size > kLargestFile) return notRead(file, tooLarge);
  // Read on past the size fstat gave: a file that grew since is still held to the limit.
  std::string text;
  std::array<char, 16384> buffer{};
  while (text.size() <= kLargestFile) {
    const std::ptrdiff_t n = open.read(buffer.data(), buffer.size());
    if (n < 0) return notRead(file, becauseOf(errno));
    if (n == 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(n));
  }
  if (text.size() > kLargestFile) return notRead(file, tooLarge);
  ReadResult r = parseSettings(text, app::utf8(file));
  if (app::isReadOnly(file, *st)) {
    r.replaceable = false;
    r.readOnly = "mopster: " + app::utf8(file) +
                 " is read-only; settings changes are kept for this run only";
  }
  return r;
}

std::string formatSettings(const Settings& s) {
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  std::ostringstream out;
  out << "# mopster's settings, kept between runs. The game rewrites this file\n"
         "# when a setting changes in play.\n"
         "[game]\n"
      << "control = " << controlName(s.control) << "\n"
      << "sound = " << (s.soundOn ? "on" : "off") << "\n";
  if (isVolume(s.volume)) out << "volume = " << s.volume << "\n";
  out << "\n[window]\n"
      << "fullscreen = " << yes(s.fullscreen) << "\n";
  if (s.windowSize && inRange(*s.windowSize)) {
    out << "width = " << s.windowSize->width << "\n"
        << "height = " << s.windowSize->height << "\n";
  }
  out << "scaling = " << scalingName(s.scaling) << "\n"
      << "pause_on_focus_loss = " << yes(s.pauseOnFocusLoss) << "\n"
      << "palette = " << paletteName(s.palette) << "\n"
      << "screenshot = " << screenshotShapeName(s.screenshot) << "\n"
      << "\n# Extra keys: a key as SDL names it, then the game's key it stands for\n"
         "# (Left, Right, Up, Down, Jump or Space, End, PgDn, Esc), e.g. W = Up\n"
         "[keys]\n";
  std::unordered_set<std::string> written;
  for (const auto& b : s.keys) {
    std::string line = b.physicalKey;
    line += " = ";
    line += gameKeyName(b.key);
    // Only a line the reader takes back as this very name and key.
    const IniLine back = readIniLine(line);
    if (back.kind != IniLine::Kind::Setting || back.name != b.physicalKey ||
        !isKeyName(b.physicalKey) || !written.insert(lowered(b.physicalKey)).second)
      continue;
    out << line << "\n";
  }
  return out.str();
}

bool writeSettingsFile(const fs::path& file, const Settings& settings, std::string& error) {
  if (const auto st = app::entryAt(file); st && st->kind != app::Kind::Link) {
    // The player's own choice (a read-only file), or something that is no
    // settings file of the game's: never replaced.
    if (st->kind != app::Kind::PlainFile) {
      error = app::utf8(file) + " is not a plain file";
      return false;
    }
    if (app::isReadOnly(file, *st)) {
      error = app::utf8(file) + " is read-only";
      return false;
    }
  }
  std::error_code ec;
  fs::create_directories(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
  return replaceFile(file, formatSettings(settings), error);
}

bool writeSettingsChange(const fs::path& file, const Settings& /*before*/, const Settings& after,
                         std::string& error) {
  return writeSettingsFile(file, after, error);
}

std::optional<fs::path> defaultSettingsFile() {
  if (const auto data = app::systemDataFolder()) return *data / "mopster" / "mopster.ini";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The base directory rules: a relative path there is to be ignored.
  if (config && *config == '/') return fs::path(config) / "mopster" / "mopster.ini";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".config" / "mopster" / "mopster.ini";
  return std::nullopt;
}

}  // namespace app::settings
