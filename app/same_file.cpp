/*
 * Decides whether two names mean one file and uses that to find the first clash among a run's
 * files. Existing objects are compared directly; when that gives no answer, the places where
 * writes would land are compared.
 */
#include "app/same_file.h"

#include <system_error>

#include "app/file_system.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Where a write to `file` would land: a link to a file not yet there leads
// to that file.
fs::path landing(const fs::path& file) {
  std::error_code ec;
  fs::path path = fs::absolute(file, ec);
  if (ec) path = file;
  constexpr int kLinksFollowed = 40;  // as the system's own limit
  for (int i = 0; i < kLinksFollowed && fs::is_symlink(path, ec); ++i) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    // A relative target counts from the link's own folder: /a/l pointing to b/t leads to /a/b/t.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path real = fs::weakly_canonical(path, ec);
  return (ec || real.empty() ? path : real).lexically_normal();
}

}  // namespace

bool sameFile(const fs::path& a, const fs::path& b) {
  if (const std::optional<bool> same = app::sameObject(a, b)) return *same;
  return landing(a) == landing(b);
}

std::optional<std::string> fileClash(const std::vector<RunFile>& kept,
                                     const std::vector<RunFile>& outputs) {
  for (auto output = outputs.begin(); output != outputs.end(); ++output) {
    for (const RunFile& other : kept) {
      if (sameFile(output->file, other.file)) {
        return output->name + " and " + other.name + " name the same file";
      }
    }
    // Only earlier outputs are compared, so each pair is tested once and an output never meets
    // itself.
    for (auto earlier = outputs.begin(); earlier != output; ++earlier) {
      if (!(output->picture && earlier->picture) && sameFile(output->file, earlier->file)) {
        return earlier->name + " and " + output->name + " name the same file";
      }
    }
  }
  return std::nullopt;
}

}  // namespace app
