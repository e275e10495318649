#pragma once

#include <memory>
#include <string>
#include <vector>

#include "background_process.h"
#include "shell_desktop.h"

namespace orvane::testing {

// A headless GNOME Shell (with XWayland) and the project's extension, enabled, run as
// compositorUser with a session bus of its own and a system bus on which a mock of logind runs,
// without which the shell ends at start. Ready once the shell has finished starting, enabled the
// extension and closed the overview it opens at start. Throws when it cannot be started or the
// extension is not running in it.
class GnomeDesktop : public UserSession {
 public:
  GnomeDesktop();
  ~GnomeDesktop() override;

  // X11 windows only, through xdotool. The shell ignores a request to raise a window while its
  // overview is open, so that is closed first.
  void raise(const std::string& title) override;
  void minimise(const std::string& title) override;
  void sendToSecondDesktop(const std::string& title) override;
  void signalCompositor(int number) const override { shell_->signal(number); }
  // Disables or enables the extension, as gnome-extensions does.
  void switchExtension(bool enabled) const;
  // Sets the scale of the session's one monitor, as the display settings would, until the shell
  // ends; returns once the shell reports it. The windows take it on in their own time.
  void scaleMonitor(int scale) const;
  // The version the shell reports ("48.7").
  std::string shellVersion() const;

 protected:
  std::vector<std::string> environment() const override;

 private:
  std::string shellLog() const;
  void waitForShellStart();
  void requireExtensionRunning() const;
  void closeOverview() const;
  // The id of the X11 window of that title that the shell manages.
  std::string x11Window(const std::string& title) const;
  // A call on the session bus to a method of the shell's own, as gdbus prints its answer.
  std::string callShell(const std::string& method, const std::vector<std::string>& arguments,
                        const std::string& object = "/org/gnome/Shell",
                        const std::string& service = "org.gnome.Shell") const;

  std::string display_;  // XWayland's
  std::string xauthority_;
  std::unique_ptr<BackgroundProcess> systemBus_;
  std::unique_ptr<BackgroundProcess> logind_;
  std::unique_ptr<BackgroundProcess> sessionBus_;
  std::unique_ptr<BackgroundProcess> shell_;
};

}  // namespace orvane::testing
