#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/settings.h"

// The settings file, mopster.ini:
//   [game]    control = auto|joystick|keyboard, sound = on|off,
//             volume = 0..100 (steps of 10; one between goes to the nearest)
//   [window]  fullscreen = yes|no, width = N, height = N,
//             scaling = sharp|integer|nearest, pause_on_focus_loss = yes|no,
//             palette = standard|alternate|green|amber|white,
//             screenshot = aspect|raw
//   [keys]    <physical key> = Left|Right|Up|Down|Jump|End|PgDn|Esc (Space is Jump)
namespace app::settings {

// What reading gave: the settings (defaults for whatever could not be read)
// and what was wrong, in lines for the player: one for each bad line, naming
// the file and the line (past 20, one line counts the rest), or one saying
// why the file could not be read.
struct ReadResult {
  Settings settings;
  std::vector<std::string> problems;
  // False when a file is there that must stay as it is: it could not be read
  // whole (not a plain file, over kLargestFile, a read error), or it is
  // read-only. Changes then last for the run only.
  bool replaceable = true;
  // The line that says a read-only file is kept, for a run that would write it.
  std::optional<std::string> readOnly;
};

// A settings file larger than this is not read.
inline constexpr std::size_t kLargestFile = std::size_t{1} << 20;

// Reads the text of a settings file; `fileName` is only for the message.
ReadResult parseSettings(std::string_view text, const std::string& fileName);
// A missing file gives the defaults and no problem. The file is opened
// without waiting (a FIFO cannot hold the start) and never through a link.
ReadResult readSettingsFile(const std::filesystem::path& file);

// The whole text of a new file for these settings, with a comment naming
// every setting; parseSettings reads it back the same. What it could not
// read back the same is left out: a key binding whose name the file cannot
// hold, a second binding of one key, a volume off its steps, a size out of
// range.
std::string formatSettings(const Settings& settings);

// Makes the file say `settings`: a missing file is written whole
// (formatSettings); in one that is there only the values that differ change,
// in place, and every other byte stays (settings_edit.h). The file is
// replaced at once and whole, as app/atomic_file.h writes: a new file beside
// it, made afresh, flushed to disk, then renamed over the old one. Anything
// in its place that is not a plain file (a link included) is left as it is,
// and so is a read-only file, one over kLargestFile or one that cannot be
// read. Creates the folder. False with `error` set on failure.
bool writeSettingsFile(const std::filesystem::path& file, const Settings& settings,
                       std::string& error);
// As writeSettingsFile, for a change from `before` (what the file was read
// or last written with) to `after`: only what differs between the two is
// written, so that what the player changed in the file meanwhile stays.
bool writeSettingsChange(const std::filesystem::path& file, const Settings& before,
                         const Settings& after, std::string& error);

// $XDG_CONFIG_HOME/mopster/mopster.ini, else ~/.config/mopster/mopster.ini;
// nothing when neither variable names a folder.
std::optional<std::filesystem::path> defaultSettingsFile();

}  // namespace app::settings
