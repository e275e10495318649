#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "background_process.h"
#include "support/child_process.h"
#include "window_json.h"

namespace orvane::testing {

// How long a session test waits for the desktop to do something before it calls it hung:
// generous, as sanitizer builds on a loaded CI run several times slower.
inline constexpr double sessionHangGuardSeconds = 120;

// Compositors refuse to run as root, so the test scripts create this user to run them as.
inline constexpr const char* compositorUser = "orvane-wayland";

// What the compositors and everything run in their sessions find on their PATH.
inline constexpr const char* sessionPath = "/usr/bin:/bin";

// Whether compositorUser exists (the test scripts make it when run as root).
bool compositorUserExists();

// A desktop session that the shared session cases run in.
class ShellDesktop {
 public:
  virtual ~ShellDesktop() = default;

  // The tool run in this session, as a program of the session would run it.
  virtual ProcessOutcome runTool(const std::vector<std::string>& arguments) const = 0;
  // Installs a launcher (desktop file) of that id where the tool run here looks for them.
  virtual void installLauncher(const std::string& desktopId) const = 0;
  // Starts a client in the session (native Wayland, or X11 through XWayland).
  virtual void startClient(const std::vector<std::string>& command) = 0;
  // A copy of program that the session's user may run: the build tree may be closed to them (a
  // clone under /root).
  virtual std::string runnableCopy(const std::filesystem::path& program) const = 0;

  // Asks the desktop to bring the window of that title to the front, to minimise it, or to move
  // it to the second desktop, as a pager would; the desktop may act on it later.
  virtual void raise(const std::string& title) = 0;
  virtual void minimise(const std::string& title) = 0;
  virtual void sendToSecondDesktop(const std::string& title) = 0;
  // Sends the compositor a signal (SIGSTOP makes one that never answers, SIGCONT undoes it).
  virtual void signalCompositor(int number) const = 0;
  // Asks the desktop to show an X11 window of that title that it has not shown yet. Only sway
  // needs it (see WaylandDesktop).
  virtual void mapAgain(const std::string& /*title*/) {}

  // The windows a listing command prints, expecting it to succeed.
  std::vector<ListedWindow> listed(const std::string& command) const;
  // The titles a listing command prints, front to back; without assertions, so that a desktop
  // still starting may fail a query, and a failure while a suite is set up fails its tests rather
  // than skipping them.
  std::vector<std::string> titlesOf(const std::string& command) const;
  // Whether list-all comes to show exactly these titles, in any order, within that time.
  bool comesToShow(std::vector<std::string> expected, double seconds) const;
  // Waits until list-all shows exactly these titles, in any order; throws with what it shows
  // otherwise.
  void waitForWindows(const std::vector<std::string>& expected) const;
};

// What the desktops here share: a private folder of compositorUser's that is the home, runtime
// folder and working folder of everything run in the session, with copies of the tool and of the
// clients, and launchers. The folder and the clients end with the object.
class UserSession : public ShellDesktop {
 public:
  ~UserSession() override;
  UserSession(const UserSession&) = delete;
  UserSession& operator=(const UserSession&) = delete;

  ProcessOutcome runTool(const std::vector<std::string>& arguments) const override {
    return runTool(arguments, {});
  }
  // environment: "NAME=value" entries added to the session's, "NAME" alone leaves one out.
  ProcessOutcome runTool(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) const;
  void installLauncher(const std::string& desktopId) const override;
  void startClient(const std::vector<std::string>& command) override;
  std::string runnableCopy(const std::filesystem::path& program) const override;

 protected:
  explicit UserSession(const std::string& name);

  // What everything run in the session finds in its environment, besides HOME,
  // XDG_RUNTIME_DIR, PATH and LANG.
  virtual std::vector<std::string> environment() const = 0;
  // command run as compositorUser in the session, with these changes to its environment
  // ("NAME=value" adds or replaces one, "NAME" alone leaves one out).
  std::vector<std::string> inSession(const std::vector<std::string>& command,
                                     const std::vector<std::string>& changes = {}) const;
  // Runs command in the session to its end; throws when it fails.
  std::string run(const std::vector<std::string>& command) const;
  // A bus daemon of the session's own, listening on the socket of that name in the folder.
  std::unique_ptr<BackgroundProcess> startBus(const std::string& socketName) const;
  // The folders of that path below the session's folder, made where missing and handed to
  // compositorUser, open to read.
  std::filesystem::path makeFolders(const std::filesystem::path& relative) const;
  // A copy of file in folder (made once) that compositorUser owns, with that mode.
  static std::filesystem::path copyInto(const std::filesystem::path& file,
                                        const std::filesystem::path& folder, unsigned mode);
  // Writes a file that compositorUser owns.
  static void writeFile(const std::filesystem::path& path, const std::string& text, unsigned mode);

  const std::filesystem::path folder_;

 private:
  std::string tool_;
  std::vector<std::unique_ptr<BackgroundProcess>> clients_;
};

// The shared windows: a weston-terminal (native Wayland, its app id naming a launcher), an xterm
// (its class naming none), a dialog and a panel shown; a minimised window and one on the second
// desktop. The dialog and then the xterm are raised until `list` shows listOrder.
void openSharedWindows(ShellDesktop& desktop, const std::vector<std::string>& listOrder);

// Raises the dialog and then the xterm until `list` shows listOrder; throws when it never does.
void raiseInTurn(ShellDesktop& desktop, const std::vector<std::string>& listOrder);

inline constexpr const char* terminalAppId = "org.freedesktop.weston.wayland-terminal";

}  // namespace orvane::testing
