/*
 * Answers the program's questions about names, files, processes and the clock by calling POSIX
 * directly, leaving errno as the failing call set it. Looks at a name or an open descriptor all
 * pass through one translation of struct stat into Entry. File owns one descriptor, and -1 in it
 * means closed. To put a new file in place, a caller writes, flushes and closes it, then renames
 * it, then syncs the folder; syncing the folder earlier would not cover the rename.
 */
#include "app/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace app {

namespace fs = std::filesystem;

namespace {

// FIFOs, sockets and block devices all end up as Other.
Kind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return Kind::PlainFile;
  if (S_ISDIR(mode)) return Kind::Folder;
  if (S_ISLNK(mode)) return Kind::Link;
  if (S_ISCHR(mode)) return Kind::CharacterDevice;
  return Kind::Other;
}

Entry entryOf(const struct stat& st) {
  Entry e;
  e.kind = kindOf(st.st_mode);
  e.size = static_cast<std::uintmax_t>(st.st_size);
  e.modified = st.st_mtime;
  e.mine = st.st_uid == ::geteuid();
  // Group write counts only when the group is not this process's effective one: mode 0775 with our
  // own group gives false, mode 0777 gives true.
  e.othersCanWrite =
      (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
  // Mode 1777 gives othersCanWrite without othersCanSwap; mode 0777 gives both.
  e.othersCanSwap = e.othersCanWrite && (st.st_mode & S_ISVTX) == 0;
  e.noWriteBits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return e;
}

int fdOf(std::intptr_t handle) {
  return static_cast<int>(handle);
}

}  // namespace

std::optional<Entry> entryAt(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return entryOf(st);
}

std::optional<Entry> entryBehind(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return entryOf(st);
}

// Device and inode together identify a file, so two hard links to it count as the same object.
std::optional<bool> sameObject(const fs::path& a, const fs::path& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return std::nullopt;
  // A character device such as /dev/null takes any number of writers.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino && !S_ISCHR(first.st_mode);
}

bool mayWrite(const fs::path& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool isReadOnly(const fs::path& path, const Entry& entry) {
  // Root may write any file, but a file without write permission was made
  // read-only on purpose.
  return entry.noWriteBits || !mayWrite(path);
}

bool makeFolder(const fs::path& path) {
  constexpr mode_t kPrivateFolder = 0700;
  return ::mkdir(path.c_str(), kPrivateFolder) == 0;
}

bool removeFile(const fs::path& path) {
  return ::unlink(path.c_str()) == 0;
}

// rename swaps the name in one step, but only within one filesystem, which is why the fresh file
// is made beside its target.
bool replace(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool publishNew(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // Only these two errors mean that the flag is not supported here and the link below should be
  // tried; EEXIST and the rest are final answers.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A second name never replaces a first: then the fresh name goes.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// Failures are dropped, since the rename has already happened by the time this is called.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// O_EXCL makes a taken name fail with EEXIST, even a dangling link, and createFresh relies on that
// to try its next name.
File File::createNew(const fs::path& path) {
  return File(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
}

File File::createOrEmpty(const fs::path& path) {
  return File(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
}

File File::openToRead(const fs::path& path, Links links, Pipes pipes) {
  int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  if (pipes == Pipes::DoNotWait) flags |= O_NONBLOCK;
  // With O_NONBLOCK a FIFO that has no writer opens at once instead of waiting for one.
  const int fd = ::open(path.c_str(), flags);
  struct stat st {};
  // The kind is asked of the open descriptor, so it is that of the very file to be read; anything
  // but a plain file keeps O_NONBLOCK.
  if (fd >= 0 && pipes == Pipes::DoNotWait && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // Waiting reads again: a plain file never waits.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return File(fd);
}

File::~File() {
  if (isOpen()) ::close(fdOf(handle_));
}

File::File(File&& other) noexcept : handle_(other.handle_) {
  // Emptied so that two destructors never close the same descriptor.
  other.handle_ = kNone;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (isOpen()) ::close(fdOf(handle_));
    handle_ = other.handle_;
    other.handle_ = kNone;
  }
  return *this;
}

std::optional<Entry> File::entry() const {
  struct stat st {};
  if (::fstat(fdOf(handle_), &st) != 0) return std::nullopt;
  return entryOf(st);
}

std::ptrdiff_t File::read(char* into, std::size_t size) {
  ssize_t n = 0;
  do {
    n = ::read(fdOf(handle_), into, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

bool File::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fdOf(handle_), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so a reason is supplied, and stopping here avoids looping
    // for ever.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    // A write may take only part: if 4 of 10 bytes go, the next round offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool File::flush() {
  return ::fsync(fdOf(handle_)) == 0;
}

bool File::close() {
  const int fd = fdOf(handle_);
  // Cleared before closing, so the destructor does not close the number again, by then perhaps
  // another file's, even if this close fails.
  handle_ = kNone;
  return ::close(fd) == 0;
}

std::int64_t processId() {
  return ::getpid();
}

bool processIsGone(std::int64_t pid) {
  // Signal 0 sends nothing and only checks the pid. EPERM means the process exists under another
  // user, so only ESRCH counts as gone.
  return pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

bool localTime(std::time_t when, std::tm& parts) {
  return ::localtime_r(&when, &parts) != nullptr;
}

bool utcTime(std::time_t when, std::tm& parts) {
  return ::gmtime_r(&when, &parts) != nullptr;
}

std::string utf8(const fs::path& path) {
  return path.string();
}

fs::path fromUtf8(std::string_view text) {
  return fs::path(text);
}

}  // namespace app
