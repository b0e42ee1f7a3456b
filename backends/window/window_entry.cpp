/*
 * Opens the SDL backend, puts the icon on its window and wraps it in an object that passes each
 * call straight on to it. If the backend does not open, the caller gets null and no icon is set.
 */
#include "backends/window/window_entry.h"

#include "backends/window/window_icon.h"

namespace backends::window {

namespace {

class SdlWindow final : public OpenedWindow {
 public:
  explicit SdlWindow(std::unique_ptr<SdlBackend> backend) : backend_(std::move(backend)) {}
  platform::Backend& backend() override { return *backend_; }
  platform::AudioOut* audio() override { return backend_->audio(); }
  void watchInterrupt(const volatile std::sig_atomic_t* flag) override {
    backend_->watchInterrupt(flag);
  }

 private:
  // Sole owner: the reference from backend() ends with this object.
  std::unique_ptr<SdlBackend> backend_;
};

}  // namespace

std::unique_ptr<OpenedWindow> openWindow(const WindowOptions& options, const app::IconImage& icon,
                                         std::string& error) {
  std::unique_ptr<SdlBackend> backend = SdlBackend::open(options, error);
  if (!backend) return nullptr;
  setWindowIcon(backend->window(), icon);
  return std::make_unique<SdlWindow>(std::move(backend));
}

}  // namespace backends::window
