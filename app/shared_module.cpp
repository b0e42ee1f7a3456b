/*
 * Loads a shared module through the Linux loader and returns the address of one symbol in it;
 * elsewhere it just reports failure. The first candidate that is a plain file settles the matter:
 * if it fails to load or lacks the entry, the later ones are not tried.
 */
#include "app/shared_module.h"

#include <system_error>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace app {

const void* loadModuleEntry(const std::vector<std::filesystem::path>& files, const char* entry,
                            std::string& error) {
#if defined(__linux__)
  for (const std::filesystem::path& file : files) {
    std::error_code ec;
    // With `ec` given, a path that is missing or cannot be examined is passed over instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // Its own copies of the program's code stay its own: nothing it defines
    // takes the place of the program's.
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
      // dlerror may return null, and a std::string cannot be built from that.
      const char* said = dlerror();
      std::string why = said != nullptr ? said : "no reason given";
      // The system names the module again before its reason.
      if (why.starts_with(file.string() + ": ")) why.erase(0, file.string().size() + 2);
      error = "its module " + file.string() + " does not load: " + why;
      return nullptr;
    }
    const void* found = dlsym(module, entry);
    if (found == nullptr) {
      error = "its module " + file.string() + " is not this program's";
      dlclose(module);
      return nullptr;
    }
    // The module is not closed here: the address lies inside it.
    return found;
  }
  // back() needs a non-empty list, so that is asked first.
  error = files.empty() ? "its module cannot be found"
                        : "its module is not installed at " + files.back().string();
#else
  (void)files;
  (void)entry;
  error = "this system loads no modules";
#endif
  return nullptr;
}

std::optional<std::filesystem::path> programFolder() {
#if defined(__linux__)
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && self.has_parent_path()) return self.parent_path();
#endif
  return std::nullopt;
}

}  // namespace app
