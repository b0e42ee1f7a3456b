/*
 * Works out and checks the folder for the high scores. userDataFolder only builds a path;
 * prepareUserFolder makes that folder and refuses it unless its owner and write permissions fit;
 * checkScoreDir accepts an existing folder and makes nothing. Each failure returns nothing and
 * leaves its reason in `problem`.
 */
#include "app/score_folder.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "app/file_system.h"
#include "platform/quoted.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string said(const fs::path& folder, const std::string& what) {
  return platform::quoted(app::utf8(folder)) + " " + what;
}

// Makes every missing folder of the path; mkdir never follows a link at the
// name it makes, so a planted link stops the walk instead of being used.
bool makeFolders(const fs::path& folder, std::string& problem) {
  fs::path sofar;
  // Goes from the root down, one part longer each time, so a parent exists before its child is
  // made.
  for (const fs::path& part : folder) {
    sofar /= part;
    if (const auto st = app::entryBehind(sofar)) {
      if (st->kind != app::Kind::Folder) {
        problem = said(sofar, "is not a folder");
        return false;
      }
      continue;
    }
    // Read straight after the failed lookup, before another call can change errno. Only a missing
    // entry goes on to be made.
    if (errno != ENOENT && errno != ENOTDIR) {
      problem = said(sofar, std::string("cannot be read: ") + std::strerror(errno));
      return false;
    }
    // EEXIST is let through because another process may have made the folder since the lookup; the
    // check below then decides whether it will do.
    if (!app::makeFolder(sofar) && errno != EEXIST) {
      problem = said(sofar, std::string("cannot be made: ") + std::strerror(errno));
      return false;
    }
    if (const auto st = app::entryBehind(sofar); !st || st->kind != app::Kind::Folder) {
      problem = said(sofar, "is not a folder (a link to nowhere?)");
      return false;
    }
  }
  return true;
}

// Others may swap what is in it for their own.
bool othersCanRename(const fs::path& folder) {
  const auto st = app::entryBehind(folder);
  return st && st->othersCanSwap;
}

// The folder the first missing one would be made in, when one is missing.
std::optional<fs::path> whereMakingStarts(const fs::path& folder) {
  // With only /home/a there, /home/a/.local/share/mopster climbs past share and .local and gives
  // /home/a. The climb stops at the root, so it ends even when nothing is found.
  if (app::entryBehind(folder)) return std::nullopt;
  fs::path above = folder.parent_path();
  while (above != above.root_path() && !app::entryBehind(above)) {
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

// The order matters: the starting folder is checked before anything is made, and the finished
// folder is examined afterwards, since it may have existed before with another owner or wider
// permissions.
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

  // Looks at the name itself, where the next lookup follows a link to what is behind it. A link is
  // accepted only when it is the player's own.
  const auto entry = app::entryAt(folder);
  if (!entry || (entry->kind == app::Kind::Link && !entry->mine)) {
    problem = said(folder, "is a link that is not yours");
    return std::nullopt;
  }
  const auto st = app::entryBehind(folder);
  if (!st || st->kind != app::Kind::Folder) {
    problem = said(folder, "is not a folder");
    return std::nullopt;
  }
  if (!st->mine) {
    problem = said(folder, "belongs to another user");
    return std::nullopt;
  }
  if (st->othersCanWrite) {
    problem = said(folder, "can be written by other users");
    return std::nullopt;
  }
  std::error_code ec;
  // Resolves links first, so that the parent checked below is the one that really holds the
  // folder, not the one holding a link to it.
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

// Ownership and permissions are not tested here, and the path comes back as it was given, with
// links unresolved.
std::optional<fs::path> checkScoreDir(const fs::path& folder, std::string& problem) {
  const auto st = app::entryBehind(folder);
  if (!st) {
    problem = said(folder, errno == ENOENT || errno == ENOTDIR ? "does not exist"
                           : errno == ENAMETOOLONG
                               ? "is too long a path for the system to open"
                               : std::string("cannot be read: ") + std::strerror(errno));
    return std::nullopt;
  }
  if (st->kind != app::Kind::Folder) {
    problem = said(folder, "is not a folder");
    return std::nullopt;
  }
  return folder;
}

}  // namespace app
