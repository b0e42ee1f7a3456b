#include "app/known_folders.h"

// windows.h comes first: the others build on it.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>

namespace app {

namespace {

std::optional<std::filesystem::path> knownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  std::optional<std::filesystem::path> folder;
  if (::SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path) == S_OK) folder = path;
  ::CoTaskMemFree(path);
  return folder;
}

}  // namespace

// %APPDATA% as the player's environment has it, else as the system keeps it.
std::optional<std::filesystem::path> systemDataFolder() {
  if (const wchar_t* appData = ::_wgetenv(L"APPDATA");
      appData != nullptr && std::filesystem::path(appData).is_absolute()) {
    return std::filesystem::path(appData);
  }
  return knownFolder(FOLDERID_RoamingAppData);
}

std::optional<std::filesystem::path> systemPicturesFolder() {
  return knownFolder(FOLDERID_Pictures);
}

}  // namespace app
