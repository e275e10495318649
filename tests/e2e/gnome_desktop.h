#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "background_process.h"
#include "support/child_process.h"

namespace orvane::testing {

// A headless GNOME Shell (with XWayland) and the project's extension, enabled, run as
// compositorUser in a private folder with a session bus of its own and a system bus on which a
// mock of logind runs, without which the shell ends at start. Ready once the shell has finished
// starting, enabled the extension and closed the overview it opens at start. They and the clients
// end with the object. Throws when it cannot be started or the extension is not running in it.
class GnomeDesktop {
 public:
  GnomeDesktop();
  ~GnomeDesktop();
  GnomeDesktop(const GnomeDesktop&) = delete;
  GnomeDesktop& operator=(const GnomeDesktop&) = delete;

  // The tool run in this session as its user, as in a GNOME session.
  ProcessOutcome runTool(const std::vector<std::string>& arguments) const;
  // Installs a launcher (desktop file) of that id for the session's user.
  void installLauncher(const std::string& desktopId) const;
  // Starts a client in the session (native Wayland, or X11 through XWayland).
  BackgroundProcess& startClient(const std::vector<std::string>& command);
  // Asks the shell to bring an X11 window to the front, as a pager does. The shell ignores such a
  // request while its overview is open, so that is closed first. Whether the shell acted on it
  // shows only in the stacking order.
  void activate(const std::string& windowId) const;
  // Sets the scale of the session's one monitor, as the display settings would, until the shell
  // ends; returns once the shell reports it. The windows take it on in their own time.
  void scaleMonitor(int scale) const;
  // The version the shell reports ("48.7").
  std::string shellVersion() const;
  // A copy of program that the session's user may run.
  std::string runnableCopy(const std::filesystem::path& program) const;
  // Runs a command in the session to its end (xdotool, gnome-extensions); throws when it fails.
  std::string run(const std::vector<std::string>& command) const;
  // Sends GNOME Shell a signal (SIGSTOP makes a shell that never answers).
  void signalShell(int number) const { shell_->signal(number); }

 private:
  std::vector<std::string> inSession(const std::vector<std::string>& command) const;
  std::string shellLog() const;
  void waitForShellStart();
  void requireExtensionRunning() const;
  void closeOverview() const;
  // A call on the session bus to a method of the shell's own, as gdbus prints its answer.
  std::string callShell(const std::string& method, const std::vector<std::string>& arguments,
                        const std::string& object = "/org/gnome/Shell",
                        const std::string& service = "org.gnome.Shell") const;

  std::filesystem::path folder_;
  std::string display_;  // XWayland's
  std::string xauthority_;
  std::string tool_;  // the tool, where the session's user may run it
  std::unique_ptr<BackgroundProcess> systemBus_;
  std::unique_ptr<BackgroundProcess> logind_;
  std::unique_ptr<BackgroundProcess> sessionBus_;
  std::unique_ptr<BackgroundProcess> shell_;
  std::vector<std::unique_ptr<BackgroundProcess>> clients_;
};

}  // namespace orvane::testing
