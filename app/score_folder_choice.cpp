#include "app/score_folder_choice.h"

#include <cstdlib>
#include <system_error>

#include "app/file_system.h"
#include "app/known_folders.h"
#include "app/score_folder.h"

namespace app {

std::optional<std::filesystem::path> chooseScoreFolder(const Options& options,
                                                       std::string& problem) {
  if (options.scoreDir) return checkScoreDir(fromUtf8(*options.scoreDir), problem);
  // Where the system names the players' data folder (Windows), HS.DAT is
  // kept there: a game started by a double click has no meaningful current
  // folder.
  if (const auto system = systemDataFolder(); system || options.userScores) {
    const auto data = system ? std::optional(*system / "mopster")
                             : userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!data) {
      problem = "neither XDG_DATA_HOME nor HOME names your data folder";
      return std::nullopt;
    }
    return prepareUserFolder(*data, problem);
  }
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) {
    problem = "the current folder cannot be found (" + ec.message() + ")";
    return std::nullopt;
  }
  return here;
}

}  // namespace app
