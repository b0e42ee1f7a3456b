#include "app/score_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/quoted.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFolder = 0700;

std::string said(const fs::path& folder, const std::string& what) {
  return platform::quoted(folder.string()) + " " + what;
}

// Makes every missing folder of the path; mkdir never follows a link at the
// name it makes, so a planted link stops the walk instead of being used.
bool makeFolders(const fs::path& folder, std::string& problem) {
  fs::path sofar;
  for (const fs::path& part : folder) {
    sofar /= part;
    struct stat st {};
    if (::stat(sofar.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        problem = said(sofar, "is not a folder");
        return false;
      }
      continue;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
      problem = said(sofar, std::string("cannot be read: ") + std::strerror(errno));
      return false;
    }
    if (::mkdir(sofar.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
      problem = said(sofar, std::string("cannot be made: ") + std::strerror(errno));
      return false;
    }
    if (::stat(sofar.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      problem = said(sofar, "is not a folder (a link to nowhere?)");
      return false;
    }
  }
  return true;
}

// Others can write into it: a member of a group that is not the player's own
// or anybody at all.
bool othersCanWrite(const struct stat& st) {
  return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
}

// Others may swap what is in it for their own (no sticky bit, as /tmp has).
bool othersCanRename(const fs::path& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & S_ISVTX) == 0 && othersCanWrite(st);
}

// The folder the first missing one would be made in, when one is missing.
std::optional<fs::path> whereMakingStarts(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return std::nullopt;
  fs::path above = folder.parent_path();
  while (above != above.root_path() && ::stat(above.c_str(), &st) != 0) {
    above = above.parent_path();
  }
  return above;
}

}  // namespace

std::optional<fs::path> userDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
    return fs::path(xdgDataHome) / "mopster";
  }
  if (home != nullptr && fs::path(home).is_absolute()) {
    return fs::path(home) / ".local" / "share" / "mopster";
  }
  return std::nullopt;
}

std::optional<fs::path> prepareUserFolder(const fs::path& folder, std::string& problem) {
  if (!folder.is_absolute()) {
    problem = said(folder, "is not an absolute path");
    return std::nullopt;
  }
  // Nothing is made where someone else could swap it afterwards.
  if (const auto start = whereMakingStarts(folder.lexically_normal());
      start && othersCanRename(*start)) {
    problem = said(*start, "can be written by other users");
    return std::nullopt;
  }
  if (!makeFolders(folder.lexically_normal(), problem)) return std::nullopt;

  const uid_t me = ::geteuid();
  struct stat entry {};
  if (::lstat(folder.c_str(), &entry) != 0 || (S_ISLNK(entry.st_mode) && entry.st_uid != me)) {
    problem = said(folder, "is a link that is not yours");
    return std::nullopt;
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    problem = said(folder, "is not a folder");
    return std::nullopt;
  }
  if (st.st_uid != me) {
    problem = said(folder, "belongs to another user");
    return std::nullopt;
  }
  if (othersCanWrite(st)) {
    problem = said(folder, "can be written by other users");
    return std::nullopt;
  }
  std::error_code ec;
  fs::path real = fs::canonical(folder, ec);
  if (ec) {
    problem = said(folder, "cannot be read: " + ec.message());
    return std::nullopt;
  }
  // Whoever can write into the folder above could swap this one for another.
  if (othersCanRename(real.parent_path())) {
    problem = said(real.parent_path(), "can be written by other users");
    return std::nullopt;
  }
  return real;
}

std::optional<fs::path> checkScoreDir(const fs::path& folder, std::string& problem) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    problem = said(folder, errno == ENOENT || errno == ENOTDIR ? "does not exist"
                           : errno == ENAMETOOLONG
                               ? "is too long a path for the system to open"
                               : std::string("cannot be read: ") + std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISDIR(st.st_mode)) {
    problem = said(folder, "is not a folder");
    return std::nullopt;
  }
  return folder;
}

}  // namespace app
