#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/settings.h"

// The settings file, mopster.ini:
//   [game]    control = auto|joystick|keyboard, sound = on|off
//   [window]  fullscreen = yes|no, width = N, height = N,
//             scaling = sharp|integer|nearest, pause_on_focus_loss = yes|no
//   [keys]    <physical key> = Left|Right|Up|Down|End|PgDn|Space|Esc
namespace platform::settings {

// What reading gave: the settings (defaults for whatever could not be read)
// and, when something was wrong, one line for the player naming the file and
// the first bad line.
struct ReadResult {
  Settings settings;
  std::optional<std::string> problem;
};

// Reads the text of a settings file; `fileName` is only for the message.
ReadResult parseSettings(std::string_view text, const std::string& fileName);
// A missing file gives the defaults and no problem; an unreadable one the
// defaults and a problem.
ReadResult readSettingsFile(const std::filesystem::path& file);

// The file's text for these settings; parseSettings reads it back the same.
std::string formatSettings(const Settings& settings);

// Replaces the file at once and whole, as platform/atomic_file.h writes: a
// new file beside it, made afresh, flushed to disk, then renamed over the old
// one. Anything in its place that is not a plain file (a link included) is
// left as it is. Creates the folder. False with `error` set on failure.
bool writeSettingsFile(const std::filesystem::path& file, const Settings& settings,
                       std::string& error);

// $XDG_CONFIG_HOME/mopster/mopster.ini, else ~/.config/mopster/mopster.ini;
// nothing when neither variable names a folder.
std::optional<std::filesystem::path> defaultSettingsFile();

}  // namespace platform::settings
