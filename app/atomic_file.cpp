#include "app/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMark = ".new-";
// A writer syncs and renames its file within moments; one this old whose
// process is gone was left by a kill.
constexpr std::time_t kStaleSeconds = 60;

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A name no other writer uses: the process, the moment and the attempt.
std::string freshName(const fs::path& file, int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return file.string() + std::string(kMark) + std::to_string(getpid()) + "-" + std::to_string(now) +
         "-" + std::to_string(attempt);
}

int createFresh(const fs::path& file, std::string& temp) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = freshName(file, attempt);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename itself is made durable too, where the folder allows it.
void syncFolder(const fs::path& file) {
  const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

enum class Target { Absent, PlainFile, Other, Unknown };

// What is at the target's name, without following a link there; `problem`
// says why anything but a plain file cannot be replaced.
Target lookAt(const fs::path& file, std::string& problem) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return Target::Absent;
    problem = "cannot write " + file.string() + ": " + std::strerror(errno);
    return Target::Unknown;
  }
  if (S_ISREG(st.st_mode)) return Target::PlainFile;
  const char* what = S_ISLNK(st.st_mode)   ? " is a link, not a plain file"
                     : S_ISDIR(st.st_mode) ? " is a folder, not a plain file"
                                           : " is not a plain file";
  problem = file.string() + what;
  return Target::Other;
}

bool replaceable(Target target) {
  return target == Target::Absent || target == Target::PlainFile;
}

// A fresh file beside `file` holding `bytes`, synced; its name, or nothing
// with `problem` set (and nothing left behind).
std::optional<std::string> writeFresh(const fs::path& file, std::string_view bytes,
                                      std::string& problem) {
  std::string temp;
  const int fd = createFresh(file, temp);
  if (fd < 0) {
    problem = "cannot write " + file.string() + ": no new file can be made in " +
              folderOf(file).string() + " (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    problem = "cannot write " + file.string() + ": " + std::strerror(error);
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

// Gives `temp` the name `file` only where nothing has that name yet.
bool publishAsNew(const std::string& temp, const fs::path& file) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A second name never replaces a first: then the fresh name goes.
  if (::link(temp.c_str(), file.c_str()) != 0) return false;
  ::unlink(temp.c_str());
  return true;
}

// "<pid>-<digits>-<digits>": the pid, or nothing when `rest` is named otherwise.
std::optional<pid_t> writerOf(std::string_view rest) {
  long pid = 0;
  int part = 0;
  bool digit = false;
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      if (part == 0) {
        pid = pid * 10 + (c - '0');
        if (pid > 1'000'000'000) return std::nullopt;
      }
      digit = true;
    } else if (c == '-' && digit && part < 2) {
      ++part;
      digit = false;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || !digit || pid <= 0) return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool processIsGone(pid_t pid) {
  return pid != getpid() && ::kill(pid, 0) == -1 && errno == ESRCH;
}

}  // namespace

bool replaceFile(const fs::path& file, std::string_view bytes, std::string& problem) {
  if (!replaceable(lookAt(file, problem))) return false;
  const std::optional<std::string> temp = writeFresh(file, bytes, problem);
  if (!temp) return false;
  // Looked at again: something may have come in the target's place meanwhile.
  bool ok = replaceable(lookAt(file, problem));
  if (ok && ::rename(temp->c_str(), file.c_str()) != 0) {
    problem = "cannot replace " + file.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp->c_str());
    return false;
  }
  syncFolder(file);
  return true;
}

NewFile writeNewFile(const fs::path& file, std::string_view bytes, std::string& problem) {
  // Anything at all with that name keeps it.
  switch (lookAt(file, problem)) {
    case Target::Absent:
      break;
    case Target::PlainFile:
    case Target::Other:
      return NewFile::NameTaken;
    case Target::Unknown:
      return NewFile::Failed;
  }
  const std::optional<std::string> temp = writeFresh(file, bytes, problem);
  if (!temp) return NewFile::Failed;
  if (!publishAsNew(*temp, file)) {
    const int error = errno;
    ::unlink(temp->c_str());
    if (error == EEXIST) return NewFile::NameTaken;
    problem = "cannot write " + file.string() + ": " + std::strerror(error);
    return NewFile::Failed;
  }
  syncFolder(file);
  return NewFile::Written;
}

int removeStaleTemporaries(const fs::path& file) {
  const fs::path folder = folderOf(file);
  const std::string prefix = file.filename().string() + std::string(kMark);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  const int dirFd = ::dirfd(dir);
  const uid_t me = ::geteuid();
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::optional<pid_t> writer = writerOf(name.substr(prefix.size()));
    if (!writer || !processIsGone(*writer)) continue;
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me || now - st.st_mtime < kStaleSeconds) continue;
    if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace app
