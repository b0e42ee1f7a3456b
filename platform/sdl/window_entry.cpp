/*
 * Opens the SDL backend, puts the icon on its window and hands it back behind the OpenedWindow
 * interface, whose calls go straight on to the backend.
 */
#include "platform/sdl/window_entry.h"

#include "platform/sdl/window_icon.h"

namespace platform::sdl {

namespace {

class SdlWindow final : public OpenedWindow {
 public:
  explicit SdlWindow(std::unique_ptr<SdlBackend> backend) : backend_(std::move(backend)) {}
  Backend& backend() override { return *backend_; }
  AudioOut* audio() override { return backend_->audio(); }
  void watchInterrupt(const volatile std::sig_atomic_t* flag) override {
    backend_->watchInterrupt(flag);
  }

 private:
  // Owned here alone, so the reference from backend() must not outlive this object.
  std::unique_ptr<SdlBackend> backend_;
};

}  // namespace

std::unique_ptr<OpenedWindow> openWindow(const WindowOptions& options, const IconImage& icon,
                                         std::string& error) {
  std::unique_ptr<SdlBackend> backend = SdlBackend::open(options, error);
  // Without a backend there is no window to put an icon on.
  if (!backend) return nullptr;
  setWindowIcon(backend->window(), icon);
  return std::make_unique<SdlWindow>(std::move(backend));
}

}  // namespace platform::sdl
