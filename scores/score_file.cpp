#include "scores/score_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <utility>

#include "app/atomic_file.h"
#include "app/file_system.h"
#include "scores/high_score_file.h"
#include "scores/high_scores.h"

namespace scores {

namespace {

// An open file read through a small buffer, as far as the reader asks.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(app::File& file) : file_(file) {}

 protected:
  int_type underflow() override {
    const std::ptrdiff_t n = file_.read(buffer_.data(), buffer_.size());
    if (n <= 0) return traits_type::eof();  // a read error ends the file there
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  app::File& file_;
  std::array<char, 4096> buffer_{};
};

}  // namespace

ScoreFile::ScoreFile(std::filesystem::path dir, platform::Say say)
    : dir_(std::move(dir)), say_(std::move(say)) {}

void ScoreFile::sayKeptInMemory(const std::string& problem) {
  say_(problem + "; the high scores are kept for this run only.");
}

HighScores ScoreFile::load(bool& repaired) {
  repaired = true;
  const std::filesystem::path path = file();
  app::removeStaleTemporaries(path);
  // A link is read as the file it leads to, but never replaced.
  const auto entry = app::entryAt(path);
  const bool link = entry && entry->kind == app::Kind::Link;
  const std::string linkProblem = app::utf8(path) + " is a link, not a plain file";
  // Without waiting, so that a FIFO in HS.DAT's place cannot hold start-up.
  app::File open =
      app::File::openToRead(path, app::File::Links::Follow, app::File::Pipes::DoNotWait);
  if (!open.isOpen()) {
    if (errno == ENOENT && link) {
      leaveAlone_ = true;
      sayKeptInMemory(linkProblem);
      return defaultTable();
    }
    if (errno == ENOENT) {
      write(defaultTable());
      return defaultTable();
    }
    // A file there that cannot be read may still hold the player's scores.
    leaveAlone_ = true;
    sayKeptInMemory("cannot read " + app::utf8(path) + ": " + std::strerror(errno));
    return defaultTable();
  }
  const auto st = open.entry();
  if (!st || st->kind != app::Kind::PlainFile) {
    leaveAlone_ = true;
    sayKeptInMemory(app::utf8(path) + " is not a plain file");
    return defaultTable();
  }
  FileBuffer buffer(open);
  std::istream in(&buffer);
  bool complete = false;
  HighScores table = readTable(in, complete);
  repaired = !complete;
  if (!complete) table = defaultTable();
  if (link || app::isReadOnly(path, *st)) {
    leaveAlone_ = true;
    sayKeptInMemory(link ? linkProblem : app::utf8(path) + " is read-only");
  } else if (!complete) {
    write(table);
  }
  return table;
}

bool ScoreFile::save(const HighScores& table) {
  // The player was told at start-up that this file stays as it is.
  if (leaveAlone_) return false;
  return write(table);
}

bool ScoreFile::write(const HighScores& table) {
  std::string problem;
  if (app::replaceFile(file(), fileBytes(table), problem)) return true;
  sayKeptInMemory(problem);
  return false;
}

}  // namespace scores
