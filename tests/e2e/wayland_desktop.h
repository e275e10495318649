#pragma once

#include <memory>
#include <string>
#include <vector>

#include "background_process.h"
#include "shell_desktop.h"

namespace orvane::testing {

// A headless Wayland compositor ("sway", "weston" or "labwc") run as compositorUser, with
// configuration of its own. Only sway gives the window actions; the others give no window list.
// Throws when it cannot be started.
class WaylandDesktop : public UserSession {
 public:
  explicit WaylandDesktop(const std::string& compositor);
  ~WaylandDesktop() override;

  // Whether the compositor is on the PATH the compositor is started with.
  static bool installed(const std::string& compositor);

  // sway starts the clients, with XWayland's display.
  void startClient(const std::vector<std::string>& command) override;
  void raise(const std::string& title) override;
  void minimise(const std::string& title) override;
  void sendToSecondDesktop(const std::string& title) override;
  void signalCompositor(int number) const override { compositor_->signal(number); }
  // sway 1.10 now and then never shows an XWayland window that maps; mapped again, it does.
  void mapAgain(const std::string& title) override;
  // A sway command, through swaymsg; throws when sway refuses it.
  void swayCommand(const std::string& command) const;

 protected:
  std::vector<std::string> environment() const override;

 private:
  // Throws unless sway's output took the configured mode.
  void awaitSwayOutputMode() const;

  std::string waylandDisplay_;
  std::string swaySocket_;
  std::unique_ptr<BackgroundProcess> compositor_;
};

}  // namespace orvane::testing
