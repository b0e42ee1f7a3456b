/*
 * Turns a RecordingHeader into the text that opens a recording and reads that text back.
 * headerLines() and readHeader() build on the same string constants, so a changed wording changes
 * both directions at once. The first line decides whether the text is a recording at all; the
 * lines after it may come in any order. A speed of 100 and a script or setting that is not there
 * are left out when writing, and reading then leaves the default in place.
 */
#include "backends/headless/recording_header.h"

#include <array>
#include <charconv>
#include <utility>

namespace backends::headless {
namespace {

constexpr std::string_view kBegun = " recording, begun ";
constexpr std::string_view kSpeedBefore = "# played at --speed ";
constexpr std::string_view kSpeedAfter = ": replay it with the same --speed";
constexpr std::string_view kScriptBefore = "# the keys of the script ";
constexpr std::string_view kScriptAfter = " are in it";
constexpr std::string_view kReplayLine =
    "# replay: mopster --script FILE (--headless to replay without a window)";

// A quote or backslash gets a backslash before it, and a byte outside 0x20 to 0x7e becomes \x and
// two digits: a newline, 0x0a, gives kHex[0] and kHex[10], so \x0a.
std::string quotedName(std::string_view name) {
  constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                      '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::string out = "\"";
  for (const char ch : name) {
    // Where char is signed, a byte from 0x80 up would be negative and index outside kHex without
    // this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out + "\"";
}

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// A name as quotedName() writes it at the start of `text`, and the rest of
// `text` after it; nothing when `text` does not start with one.
std::optional<std::pair<std::string, std::string_view>> unquotedName(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string name;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return std::pair{name, text.substr(i + 1)};
    if (c != '\\') {
      name += c;
      continue;
    }
    if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
      name += text[++i];
      continue;
    }
    // Any other escape must be an x and two hex digits inside the text, else the name is refused
    // whole. For \x0a the value is 0 * 16 + 10, and the step of 3 lands on the last digit, which
    // the loop then passes.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
    const auto high = hexDigit(text[i + 2]);
    const auto low = hexDigit(text[i + 3]);
    if (!high || !low) return std::nullopt;
    name += static_cast<char>(*high * 16 + *low);
    i += 3;
  }
  return std::nullopt;
}

std::optional<std::string_view> between(std::string_view line, std::string_view before,
                                        std::string_view after) {
  // The length test keeps `before` and `after` from sharing characters, which would make the
  // length below wrap around.
  if (line.size() < before.size() + after.size() || !line.starts_with(before) ||
      !line.ends_with(after)) {
    return std::nullopt;
  }
  return line.substr(before.size(), line.size() - before.size() - after.size());
}

// "# PROGRAM recording, begun DATE", PROGRAM being mopster and perhaps its version.
bool readFirstLine(std::string_view line, RecordingHeader& header) {
  const std::size_t begun = line.find(kBegun);
  if (!line.starts_with("# mopster") || begun == std::string_view::npos) return false;
  // For "# mopster 1.2 recording, begun D" begun is 13, so program is "mopster 1.2" and version is
  // " 1.2", its blank included. The version must be absent or one blank and one word, which
  // refuses "mopsters".
  const std::string_view program = line.substr(2, begun - 2);
  const std::string_view version = program.substr(std::string_view("mopster").size());
  const bool oneWord = version.find(' ', 1) == std::string_view::npos;
  if (!version.empty() && (version.size() < 2 || version.front() != ' ' || !oneWord)) return false;
  header.program = program;
  header.date = line.substr(begun + kBegun.size());
  return true;
}

// The script's name: quoted, or as the recordings made before names were
// quoted give it.
std::optional<std::string> scriptName(std::string_view line) {
  if (!line.starts_with(kScriptBefore)) return std::nullopt;
  // A quoted name counts only when the closing words follow it exactly; otherwise the whole text
  // between the fixed words is the name, quotes included.
  if (const auto quoted = unquotedName(line.substr(kScriptBefore.size()));
      quoted && quoted->second == kScriptAfter) {
    return quoted->first;
  }
  const auto raw = between(line, kScriptBefore, kScriptAfter);
  if (!raw) return std::nullopt;
  return std::string(*raw);
}

// One line after the first, read into `header`; false for a line that is
// no part of a header.
bool readLine(std::string_view line, RecordingHeader& header) {
  if (line == kReplayLine) return true;
  if (const auto speed = between(line, kSpeedBefore, kSpeedAfter)) {
    int percent = 0;
    const auto [end, error] =
        std::from_chars(speed->data(), speed->data() + speed->size(), percent);
    // The number must fill the whole gap: "150x" stops at the x and the line is refused, which
    // ends the header.
    if (error != std::errc{} || end != speed->data() + speed->size()) return false;
    header.speedPercent = percent;
    return true;
  }
  if (auto name = scriptName(line)) {
    header.script = std::move(name);
    return true;
  }
  if (line == "control keyboard" || line == "control joystick") {
    header.settings.joystickControl = line == "control joystick";
    return true;
  }
  if (line == "sound on" || line == "sound off") {
    header.settings.soundOn = line == "sound on";
    return true;
  }
  return false;
}

}  // namespace

std::string headerLines(const RecordingHeader& header) {
  std::string text = "# " + header.program + std::string(kBegun) + header.date + "\n";
  if (header.speedPercent != 100) {
    text += std::string(kSpeedBefore) + std::to_string(header.speedPercent) +
            std::string(kSpeedAfter) + "\n";
  }
  if (header.script) {
    text +=
        std::string(kScriptBefore) + quotedName(*header.script) + std::string(kScriptAfter) + "\n";
  }
  text += std::string(kReplayLine) + "\n";
  // The outer test asks whether the setting is there, the inner `*` which way it is set; an unset
  // one writes no line.
  if (header.settings.joystickControl) {
    text += *header.settings.joystickControl ? "control joystick\n" : "control keyboard\n";
  }
  if (header.settings.soundOn) text += *header.settings.soundOn ? "sound on\n" : "sound off\n";
  return text;
}

std::optional<RecordingHeader> readHeader(std::string_view text) {
  RecordingHeader header;
  bool first = true;
  // Only lines with their newline are taken, so a last line cut in the middle is never read as a
  // setting.
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    while (line.ends_with('\r')) line.remove_suffix(1);
    if (first ? !readFirstLine(line, header) : !readLine(line, header)) break;
    first = false;
  }
  if (first) return std::nullopt;
  return header;
}

}  // namespace backends::headless
