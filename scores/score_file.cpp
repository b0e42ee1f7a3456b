#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <utility>

#include "app/atomic_file.h"
#include "scores/high_score_file.h"
#include "scores/high_scores.h"

namespace scores {

namespace {

// An open file read through a small buffer, as far as the reader asks.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override {
    ssize_t n = 0;
    do {
      n = ::read(fd_, buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return traits_type::eof();  // a read error ends the file there
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  int fd_;
  std::array<char, 4096> buffer_{};
};

class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& file)
      // Non-blocking, so that a FIFO in HS.DAT's place cannot hold start-up.
      : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

bool isReadOnly(const std::filesystem::path& file, const struct stat& st) {
  // Root may write any file, but a file without write permission was made
  // read-only on purpose.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
         ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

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
  struct stat entry {};
  const bool link = ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
  const std::string linkProblem = path.string() + " is a link, not a plain file";
  OpenFile open(path);
  if (open.fd() < 0) {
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
    sayKeptInMemory("cannot read " + path.string() + ": " + std::strerror(errno));
    return defaultTable();
  }
  struct stat st {};
  if (::fstat(open.fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
    leaveAlone_ = true;
    sayKeptInMemory(path.string() + " is not a plain file");
    return defaultTable();
  }
  // Blocking reads again: a plain file never waits.
  ::fcntl(open.fd(), F_SETFL, ::fcntl(open.fd(), F_GETFL) & ~O_NONBLOCK);
  FileBuffer buffer(open.fd());
  std::istream in(&buffer);
  bool complete = false;
  HighScores table = readTable(in, complete);
  repaired = !complete;
  if (!complete) table = defaultTable();
  if (link || isReadOnly(path, st)) {
    leaveAlone_ = true;
    sayKeptInMemory(link ? linkProblem : path.string() + " is read-only");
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
