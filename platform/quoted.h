#pragma once

#include <string>
#include <string_view>

namespace platform {

// Outside text (a script's line, a command-line word) as a message quotes
// it: between single quotes, cut to a short prefix, and every byte that is
// not printable ASCII written as \xNN, so a message stays one short line
// whatever it quotes.
std::string quoted(std::string_view text);

}  // namespace platform
