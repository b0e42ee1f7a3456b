/*
 * Fills the score folder from the page's storage before the constructor goes on, then has later
 * changes copied back without waiting for the copy.
 */
#include "backends/web/score_storage.h"

#include <emscripten.h>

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
  // Made after the load, so the table just loaded counts as already kept.
  watch_.emplace(folder_ / "HS.DAT");
}

void ScoreStorage::keepIfChanged(double wallMs) {
  if (wallMs < nextLookMs_) return;
  nextLookMs_ = wallMs + kLookEveryMs;
  if (watch_->changedSinceKept()) pageKeepScores();
}

}  // namespace backends::web
