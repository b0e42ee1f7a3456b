#pragma once

#include <filesystem>
#include <string>

#include "platform/say.h"
#include "scores/high_scores.h"

namespace scores {

// HS.DAT in one folder, for one run. The table on disk is always either the
// old one or the new one: a new table is written to a fresh file of the
// game's own beside it and renamed over HS.DAT. A file the game must not
// replace (read-only, a link, not a plain file, unreadable) is left as it is, and the
// table lives in memory for the run.
class ScoreFile {
 public:
  explicit ScoreFile(std::filesystem::path dir, platform::Say say = platform::sayOnStderr);

  // The table in the file. A missing or short file is replaced by the default
  // table (`repaired`); every problem is said once.
  HighScores load(bool& repaired);
  // Replaces HS.DAT by `table`. False when the table could not be kept.
  bool save(const HighScores& table);

  std::filesystem::path file() const { return dir_ / kFileName; }

  static constexpr const char* kFileName = "HS.DAT";

 private:
  void sayKeptInMemory(const std::string& problem);
  bool write(const HighScores& table);

  std::filesystem::path dir_;
  platform::Say say_;
  bool leaveAlone_ = false;
};

}  // namespace scores
