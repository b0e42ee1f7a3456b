#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/settings/settings.h"

// Reading the text of a settings file: the settings it gives, every line
// that could not be read, and where each setting's lines are, so that a
// change can be written in place.
namespace app::settings {

// The settings of [game] and [window], one line each in the file.
enum class Field {
  Control,
  Sound,
  Volume,
  Fullscreen,
  Width,
  Height,
  Scaling,
  PauseOnFocusLoss,
  Palette,
  Screenshot
};
inline constexpr std::size_t kFieldCount = 10;

enum class Section { None, Game, Window, Keys, Unknown };
// [game], [window] and [keys] in that order, from 0.
constexpr std::size_t sectionSlot(Section s) {
  return static_cast<std::size_t>(s) - static_cast<std::size_t>(Section::Game);
}

std::string_view fieldName(Field field);
Section fieldSection(Field field);

struct BadLine {
  int number = 0;  // from 1
  std::string what;
  bool operator==(const BadLine&) const = default;
};

// What a settings text gave, and where.
struct SettingsText {
  Settings settings;  // the defaults where no line gave a setting
  // Each side as its own line gave it: a size counts only whole.
  std::optional<int> width, height;
  std::vector<BadLine> badLines;
  // The good lines of each field, in order: the last one counts.
  std::array<std::vector<int>, kFieldCount> fieldLines;
  // The good lines of each key, by keyIndex(name), in order: the last one counts.
  std::unordered_map<std::string, std::vector<int>> keyLines;
  // For [game], [window] and [keys]: the last line of the last such section
  // that is not blank or a comment (its header if none), where a setting
  // the section lacks goes after; 0 when there is no such section.
  std::array<int, 3> sectionEnd{};  // by sectionSlot
};

SettingsText readSettingsText(std::string_view text);

// Names in the file are matched without regard to case, as ASCII: a key's
// name lower-cased.
std::string keyIndex(std::string_view name);
// A name a key can have in [keys]: SDL's names are printable, and a byte of
// control in a name is the sign of a damaged file.
bool isKeyName(std::string_view name);
// What the file can hold: a volume on its steps, a size in range.
bool isVolumeStep(int volume);
bool inRange(const WindowSize& size);

}  // namespace app::settings
