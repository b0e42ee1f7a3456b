// The window keeps its settings in the settings file; the page, which has no
// such file, builds the keeper without this.
#include "backends/window/settings_keeper.h"

#include "app/settings/settings_file.h"

namespace backends::window {

SettingsKeeper::SettingsKeeper(app::settings::Settings settings,
                               std::optional<std::filesystem::path> file, platform::Say say)
    : settings_(std::move(settings)), inFile_(settings_), say_(std::move(say)) {
  if (file) {
    write_ = [file = std::move(*file)](const app::settings::Settings& before,
                                       const app::settings::Settings& now, std::string& error) {
      return app::settings::writeSettingsChange(file, before, now, error);
    };
  }
}

}  // namespace backends::window
