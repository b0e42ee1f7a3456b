#include "backends/web/score_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace backends::web {

namespace {

constexpr const char* kFolder = "/scores";
constexpr double kLookEveryMs = 250.0;

EM_ASYNC_JS(void, pageLoadScores, (const char* folder),
            { await Module.page.loadScores(UTF8ToString(folder)); });

EM_JS(void, pageKeepScores, (), { Module.page.keepScores(); });

}  // namespace

ScoreStorage::ScoreStorage() : folder_(kFolder) {
  pageLoadScores(kFolder);
  kept_ = look();
}

ScoreStorage::Signature ScoreStorage::look() const {
  struct stat st = {};
  const std::string file = (folder_ / "HS.DAT").string();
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

}  // namespace backends::web
