/*
 * Keeps the scores folder in step with the browser's database. The constructor mounts the folder,
 * waits for the saved files and notes the state of HS.DAT; keepIfChanged then compares that state
 * at intervals and starts a save when it differs. A save runs on after the call returns, so its
 * failure shows only as a console warning.
 */
#include "platform/web/score_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace platform::web {

namespace {

constexpr const char* kFolder = "/scores";
constexpr double kLookEveryMs = 250.0;

EM_ASYNC_JS(void, pageLoadScores, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    FS.mkdir(path);
  } catch (e) {
  }
  FS.mount(IDBFS, {}, path);
  await new Promise((resolve) => FS.syncfs(true, (error) => {
    if (error) console.warn('mopster: the saved high scores could not be read back');
    resolve();
  }));
});

// A save while another is still on its way is done once that one ends, so
// the database always ends with the newest table.
EM_JS(void, pageKeepScores, (), {
  const page = Module.page;
  if (page.saving) {
    page.saveAgain = true;
    return;
  }
  page.saving = true;
  const done = (error) => {
    if (error) console.warn('mopster: the high scores could not be kept in this browser');
    page.saving = false;
    page.savedCount = (page.savedCount || 0) + 1;
    if (page.saveAgain) {
      page.saveAgain = false;
      page.saving = true;
      FS.syncfs(false, done);
    }
  };
  FS.syncfs(false, done);
});

}  // namespace

ScoreStorage::ScoreStorage() : folder_(kFolder) {
  pageLoadScores(kFolder);
  // Taken after the load, so that the file just read back does not count as a change.
  kept_ = look();
}

ScoreStorage::Signature ScoreStorage::look() const {
  struct stat st{};
  const std::string file = (folder_ / "HS.DAT").string();
  // A missing file gives the default signature, so its first appearance counts as a change.
  if (::lstat(file.c_str(), &st) != 0) return {};
  return {true, static_cast<std::uint64_t>(st.st_ino), static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void ScoreStorage::keepIfChanged(double wallMs) {
  if (wallMs < nextLookMs_) return;
  nextLookMs_ = wallMs + kLookEveryMs;
  const Signature now = look();
  if (now == kept_) return;
  kept_ = now;
  pageKeepScores();
}

}  // namespace platform::web
