#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform {
class Platform;
class Screen;
}  // namespace platform

// The five best scores and their names, best first, and the file HS.DAT.
namespace scores {

inline constexpr int kPlaces = 5;
// HS.DAT ends at this byte, wherever it stands.
inline constexpr char kEndOfFileMark = 0x1A;

struct HighScores {
  std::array<std::string, kPlaces> names;
  std::array<long, kPlaces> values{};
  // Places count from 1.
  std::string& hiName(int place) { return names[static_cast<std::size_t>(place - 1)]; }
  long& hiScore(int place) { return values[static_cast<std::size_t>(place - 1)]; }
  const std::string& hiName(int place) const { return names[static_cast<std::size_t>(place - 1)]; }
  long hiScore(int place) const { return values[static_cast<std::size_t>(place - 1)]; }
  bool operator==(const HighScores&) const = default;
};

HighScores defaultTable();

// The file's bytes for a table: ten CR LF lines and the end-of-file mark.
std::string fileBytes(const HighScores& table);

// Reads a table from a file's bytes by the reader's rules. `complete` is
// false when the bytes end before the fifth score.
HighScores parseTable(std::string_view bytes, bool& complete);
// The same from a file, read only as far as the fields go.
HighScores readTable(std::istream& in, bool& complete);

}  // namespace scores
