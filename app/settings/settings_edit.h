#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/settings/settings.h"

// A change of settings written into the file's own text, in place: every
// other byte stays as the player wrote it (comments, blank lines, their
// order, unknown sections and keys, bad lines, the line ends, a byte order
// mark, a missing last line end).
namespace app::settings {

// The text after the change from `before` to `after`. Only what differs
// between the two is looked at, and of that only what the text does not
// already read as `after`:
// - a setting's value is replaced on the line that counts (the last good
//   one), keeping the rest of the line (blanks, a comment after it);
// - a setting the text lacks goes after the last line of its section (the
//   last one of that name), a section the text lacks at its end;
// - a key binding removed takes its good lines with it;
// - what the file cannot hold (see formatSettings) is left as the text has it.
// The line for a binding, when the reader takes it back as this very name
// and key; nothing when the file cannot hold it (a name with blanks at an
// end, a mark of the file's own, a control byte, or too long).
std::optional<std::string> bindingLine(const KeyBinding& binding);

std::string editedSettingsText(std::string_view text, const Settings& before,
                               const Settings& after);

}  // namespace app::settings
