// Five names typed at the real name entry, key by key from the input, and
// scores from the input: the table they make survives save and load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "platform/platform.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "scores/high_scores.h"

namespace {

std::string trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(" \t"));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Every byte is a key; a NUL with the byte after it is an extended key. Each
// name ends with Enter, whatever the input held.
backends::headless::Script keysFrom(const std::uint8_t* data, std::size_t size) {
  using backends::headless::ScriptCommand;
  backends::headless::Script script;
  std::size_t names = 0;
  for (std::size_t i = 0; i < size && names < scores::kPlaces; ++i) {
    std::string key(1, static_cast<char>(data[i]));
    if (data[i] == 0 && i + 1 < size) key += static_cast<char>(data[++i]);
    if (key == "\r") ++names;
    script.push_back(ScriptCommand{ScriptCommand::Kind::Key, 1, key});
  }
  for (; names < scores::kPlaces; ++names) {
    script.push_back(ScriptCommand{ScriptCommand::Kind::Key, 1, "\r"});
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  backends::headless::HeadlessBackend backend(keysFrom(data, size));
  platform::Platform platform(backend);
  platform.screen().enterGraphics();
  scores::HighScores table = scores::defaultTable();
  try {
    for (int place = 1; place <= scores::kPlaces; ++place) {
      // A name of ten keys ends without Enter, so its Enter starts the next name.
      table.hiName(place) = scores::enterName(platform, place);
      table.hiScore(place) = static_cast<long>(size) * 37 - place * 1000;
    }
  } catch (const platform::QuitRequested&) {
  }
  bool complete = false;
  const scores::HighScores back = scores::parseTable(scores::fileBytes(table), complete);
  if (!complete) std::abort();
  for (int place = 1; place <= scores::kPlaces; ++place) {
    if (trimmed(back.hiName(place)) != trimmed(table.hiName(place))) std::abort();
    if (back.hiScore(place) != table.hiScore(place)) std::abort();
  }
  return 0;
}
