#pragma once

#include <filesystem>
#include <optional>

#include "backends/web/score_watch.h"

// HS.DAT in the browser: the game keeps it in an ordinary folder, which
// lives in the page's memory and is copied to the site's IndexedDB after
// every change. The copy is one database transaction, so a reload in the
// middle of a save finds either the old table or the new one.
namespace backends::web {

class ScoreStorage {
 public:
  // Makes the folder and fills it from the database; waits for that.
  ScoreStorage();

  const std::filesystem::path& folder() const { return folder_; }

  // Copies the folder to the database when HS.DAT changed since the last
  // look; looks at most every few hundred milliseconds of `wallMs`.
  void keepIfChanged(double wallMs);

 private:
  std::filesystem::path folder_;
  std::optional<ScoreWatch> watch_;  // from when the folder is filled
  double nextLookMs_ = 0;
};

}  // namespace backends::web
