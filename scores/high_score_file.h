#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// The table as the bytes of HS.DAT.
#include "scores/high_scores.h"

namespace scores {

// HS.DAT ends at this byte, wherever it stands.
inline constexpr char kEndOfFileMark = 0x1A;

HighScores defaultTable();

// The file's bytes for a table: ten CR LF lines and the end-of-file mark.
std::string fileBytes(const HighScores& table);

// Reads a table from a file's bytes by the reader's rules. `complete` is
// false when the bytes end before the fifth score.
HighScores parseTable(std::string_view bytes, bool& complete);
// The same from a file, read only as far as the fields go.
HighScores readTable(std::istream& in, bool& complete);

}  // namespace scores
