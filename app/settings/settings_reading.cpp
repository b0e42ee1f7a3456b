/*
 * Turns the text of a settings file into a SettingsText in one pass over its lines. IniLines cuts
 * the text up and a Reading takes the lines in order, remembering the current section, since a
 * setting's meaning depends on the header above it. A good value goes into the settings and its
 * line number into the lists used to change the file in place; a bad one leaves the value as it
 * was and adds a message. The window size is put together last, because its two sides stand on
 * lines of their own.
 */
#include "app/settings/settings_reading.h"

#include <charconv>
#include <utility>

#include "app/settings/ini_lines.h"
#include "platform/quoted.h"

namespace app::settings {

namespace {

// Text for the message in key() alone: gameKeyFromName decides what is accepted, so a change there
// has to be repeated here.
constexpr std::string_view kGameKeyList = "Left, Right, Up, Down, Jump, End, PgDn, Esc";

// Indexed by the value of Field, so the rows must keep the order of that enum. A row left out
// would not fail to compile: it would leave an empty name and Section::None at the end.
constexpr std::array<std::pair<std::string_view, Section>, kFieldCount> kFields{{
    {"control", Section::Game},
    {"sound", Section::Game},
    {"volume", Section::Game},
    {"fullscreen", Section::Window},
    {"width", Section::Window},
    {"height", Section::Window},
    {"scaling", Section::Window},
    {"pause_on_focus_loss", Section::Window},
    {"palette", Section::Window},
    {"screenshot", Section::Window},
}};

// Changes ASCII letters alone, whatever the locale, so the bytes of a UTF-8 name pass through as
// they are.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, which keeps b[i] in range and stops a mere prefix from matching.
bool is(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// An empty result means the word is neither, which set() reports; it is not the same as false.
std::optional<bool> yesNo(std::string_view v) {
  for (const char* yes : {"yes", "on", "true", "1"})
    if (is(v, yes)) return true;
  for (const char* no : {"no", "off", "false", "0"})
    if (is(v, no)) return false;
  return std::nullopt;
}

// Takes the whole of `v` or nothing: "640px" stops at the p, short of the end, and is refused. An
// empty value or one too large for an int comes back as an error in `ec`, and from_chars skips no
// leading space or plus sign.
std::optional<int> number(std::string_view v, int smallest, int largest) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc{} || end != v.data() + v.size() || n < smallest || n > largest)
    return std::nullopt;
  return n;
}

// A whole number from 0 to 100; one between the steps goes to the nearest
// step, halves up (55 to 60), as the options screen moves in steps.
std::optional<int> volumeLevel(std::string_view v) {
  const auto n = number(v, 0, 100);
  if (!n) return n;
  // With steps of 10, 54 gives (54 + 5) / 10 * 10 = 50 and 96 gives 101 / 10 * 10 = 100, so
  // rounding cannot leave the range.
  return (*n + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

// An unknown name is no error yet: setting() complains at the first setting under it, so an
// unknown section without settings passes unmentioned.
Section sectionNamed(std::string_view name) {
  if (is(name, "game")) return Section::Game;
  if (is(name, "window")) return Section::Window;
  if (is(name, "keys")) return Section::Keys;
  return Section::Unknown;
}

// The parse in progress. Every line is read in one step, whatever the
// number of lines.
class Reading {
 public:
  // The number is stored first because bad(), set() and key() all record line_ rather than take it
  // as an argument.
  void line(const IniLine& l) {
    line_ = l.number;
    switch (l.kind) {
      case IniLine::Kind::Blank:
      case IniLine::Kind::Comment:
        // Leaves before the section's end is moved, so a new setting goes above trailing blank
        // lines and comments. The bad lines below break instead and do count towards the end.
        return;
      case IniLine::Kind::TooLong:
        bad("a line longer than " + std::to_string(kLongestLine) + " bytes");
        break;
      case IniLine::Kind::Unclosed:
        bad(platform::quoted(l.text) + " has no closing ']'");
        break;
      case IniLine::Kind::NotASetting:
        bad(platform::quoted(l.text) + " is not a setting");
        break;
      case IniLine::Kind::Section:
        section_ = sectionNamed(l.name);
        sectionName_ = l.name;
        saidUnknown_ = false;
        break;
      case IniLine::Kind::Setting:
        setting(l.name, l.value);
        break;
    }
    // None and Unknown have no slot: sectionSlot would wrap round to a huge index for the first
    // and give 3, one past the array, for the second.
    if (section_ != Section::None && section_ != Section::Unknown)
      text_.sectionEnd[sectionSlot(section_)] = line_;
  }

  // Moves the text out, so the Reading is spent afterwards; the && makes the caller say so with
  // std::move. One side without the other leaves windowSize at its default.
  SettingsText result() && {
    if (text_.width && text_.height)
      text_.settings.windowSize = WindowSize{*text_.width, *text_.height};
    return std::move(text_);
  }

 private:
  void bad(std::string what, std::string_view outcome = "; the line does not count") {
    what += outcome;
    text_.badLines.push_back({line_, std::move(what)});
  }

  // `into` is touched after a successful parse and not before, so a bad line leaves an earlier
  // good one in force. Its line is then missing from fieldLines too, which lists good lines alone.
  template <typename T, typename Parse>
  void set(Field field, T& into, std::string_view value, Parse parse) {
    if (auto parsed = parse(value)) {
      into = *parsed;
      text_.fieldLines[static_cast<std::size_t>(field)].push_back(line_);
      return;
    }
    std::string what = platform::quoted(value);
    what += " is not a value for [";
    // Two names are enough here: game() and window() call set(), while key() builds its own
    // messages.
    what += section_ == Section::Game ? "game" : "window";
    what += "] ";
    what += fieldName(field);
    bad(std::move(what));
  }

  void setting(std::string_view name, std::string_view value) {
    switch (section_) {
      case Section::None:
        return bad("a setting before any [section]");
      case Section::Unknown:
        // Said once for the section, at its first setting.
        if (saidUnknown_) return;
        saidUnknown_ = true;
        return bad("unknown section " + platform::quoted(sectionName_),
                   "; none of its lines count");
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
    Settings& s = text_.settings;
    if (is(name, "control")) return set(Field::Control, s.control, value, controlFromName);
    if (is(name, "sound")) return set(Field::Sound, s.soundOn, value, yesNo);
    if (is(name, "volume")) return set(Field::Volume, s.volume, value, volumeLevel);
    unknown(name);
  }

  void window(std::string_view name, std::string_view value) {
    Settings& s = text_.settings;
    // Makes a parser with the smallest value bound in, since width and height differ there and
    // share the largest. These are the bounds inRange() tests.
    auto side = [](int smallest) {
      return [smallest](std::string_view v) { return number(v, smallest, kLargestSide); };
    };
    if (is(name, "fullscreen")) return set(Field::Fullscreen, s.fullscreen, value, yesNo);
    if (is(name, "pause_on_focus_loss"))
      return set(Field::PauseOnFocusLoss, s.pauseOnFocusLoss, value, yesNo);
    if (is(name, "width")) return set(Field::Width, text_.width, value, side(kSmallestWidth));
    if (is(name, "height")) return set(Field::Height, text_.height, value, side(kSmallestHeight));
    if (is(name, "scaling")) return set(Field::Scaling, s.scaling, value, scalingFromName);
    if (is(name, "palette")) return set(Field::Palette, s.palette, value, paletteFromName);
    if (is(name, "screenshot"))
      return set(Field::Screenshot, s.screenshot, value, screenshotShapeFromName);
    unknown(name);
  }

  // Each test returns at the first fault, so a line gives one message at most, and nothing is
  // stored until name and value are both good.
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
    std::string index = keyIndex(name);
    auto& keys = text_.settings.keys;
    // keys.size() is the place the new entry is about to take. If keys starts empty, "a = Left",
    // "b = Up", "A = Right" put a at 0 and b at 1; the third line finds 0 and turns Left into
    // Right, keeping the first spelling, and keyLines["a"] holds all of a's lines.
    const auto [at, added] = keyPlace_.try_emplace(index, keys.size());
    if (added) {
      keys.push_back({std::string(name), *key});
    } else {
      keys[at->second].key = *key;
    }
    // The index may be moved from now, as keyPlace_ took a copy of its own.
    text_.keyLines[std::move(index)].push_back(line_);
  }

  SettingsText text_;
  std::unordered_map<std::string, std::size_t> keyPlace_;  // by keyIndex: place in keys
  Section section_ = Section::None;
  // A view, not a copy: the characters must outlast the section's lines, as setting() quotes them
  // later.
  std::string_view sectionName_;
  bool saidUnknown_ = false;
  int line_ = 0;
};

}  // namespace

std::string_view fieldName(Field field) {
  return kFields[static_cast<std::size_t>(field)].first;
}

Section fieldSection(Field field) {
  return kFields[static_cast<std::size_t>(field)].second;
}

SettingsText readSettingsText(std::string_view text) {
  Reading reading;
  IniLines lines(text);
  for (IniLine line; lines.next(line);) reading.line(line);
  return std::move(reading).result();
}

// Gives equal results for exactly the names that is() calls equal, so map lookups and direct
// comparisons agree.
std::string keyIndex(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = lower(c);
  return out;
}

bool isKeyName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // Where char is signed, a UTF-8 byte above 0x7f would be negative and be taken for a control
    // byte without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

// The range test is needed beside the remainder: -10 also divides evenly by a step of 10.
bool isVolumeStep(int volume) {
  return volume >= 0 && volume <= 100 && volume % kVolumeStep == 0;
}

bool inRange(const WindowSize& size) {
  return size.width >= kSmallestWidth && size.width <= kLargestSide &&
         size.height >= kSmallestHeight && size.height <= kLargestSide;
}

}  // namespace app::settings
