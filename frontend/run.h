#pragma once

#include <filesystem>

namespace platform {
class Platform;
}

namespace frontend {

// The whole program from the instructions page to Esc at the menu. HS.DAT
// is kept in `scoreDir`. Returns the exit code.
int run(platform::Platform& platform, const std::filesystem::path& scoreDir);

}  // namespace frontend
