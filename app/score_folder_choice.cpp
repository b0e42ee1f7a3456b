#include "app/score_folder_choice.h"

#include <cstdlib>
#include <system_error>

#include "app/score_folder.h"

namespace app {

std::optional<std::filesystem::path> chooseScoreFolder(const Options& options,
                                                       std::string& problem) {
  if (options.scoreDir) return checkScoreDir(*options.scoreDir, problem);
  if (options.userScores) {
    const auto data = userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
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
