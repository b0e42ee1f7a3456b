#pragma once

#include <cstdint>
#include <filesystem>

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
  struct Signature {
    bool exists = false;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const Signature&) const = default;
  };
  Signature look() const;

  std::filesystem::path folder_;
  Signature kept_;
  double nextLookMs_ = 0;
};

}  // namespace backends::web
