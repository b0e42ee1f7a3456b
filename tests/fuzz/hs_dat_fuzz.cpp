// Any bytes in HS.DAT: the reader never fails, and a table it reads whole
// comes back from a save and a second read, but for the blanks at a name's
// ends, which the file's plain form does not keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scores/high_score_file.h"
#include "scores/high_scores.h"

namespace {

std::string trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(" \t"));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  bool complete = false;
  const scores::HighScores table = scores::parseTable(bytes, complete);
  if (!complete) return 0;
  const std::string saved = scores::fileBytes(table);
  bool again = false;
  const scores::HighScores back = scores::parseTable(saved, again);
  if (!again) std::abort();
  for (int place = 1; place <= scores::kPlaces; ++place) {
    if (trimmed(back.hiName(place)) != trimmed(table.hiName(place))) std::abort();
    if (back.hiScore(place) != table.hiScore(place)) std::abort();
  }
  // Once its blanks are gone, a table goes back and forth unchanged.
  const std::string resaved = scores::fileBytes(back);
  bool third = false;
  if (scores::fileBytes(scores::parseTable(resaved, third)) != resaved || !third) std::abort();
  return 0;
}
