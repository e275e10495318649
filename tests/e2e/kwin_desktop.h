#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "background_process.h"
#include "shell_desktop.h"

namespace orvane::testing {

// A headless KWin (KDE Plasma's compositor, with XWayland) on a session bus of its own, both run
// as compositorUser, as in a Plasma session. Two virtual desktops, no screen locker. Throws when
// it cannot be started.
class KWinDesktop : public UserSession {
 public:
  KWinDesktop();
  ~KWinDesktop() override;

  void raise(const std::string& title) override;
  void minimise(const std::string& title) override;
  void sendToSecondDesktop(const std::string& title) override;
  void signalCompositor(int number) const override { kwin_->signal(number); }
  // Has KWin run javaScript as a script of the test's own, until done() holds; then unloads it
  // and waits until KWin has. Throws when KWin refuses it or done() never holds.
  void runScript(const std::string& javaScript, const std::function<bool()>& done);
  // Has KWin show a 400x300 window it draws itself, as it does its task switcher and on-screen
  // displays, until the session ends. Throws when KWin refuses it.
  void showOwnWindow(const std::string& title);
  // The number of scripts KWin holds loaded once it has unloaded those it was asked to before, by
  // the objects it gives them on the bus.
  int loadedScripts();

 protected:
  std::vector<std::string> environment() const override;

 private:
  std::string busCall(const std::vector<std::string>& call) const;
  // A file of the test's own that KWin may read, named after the script it holds.
  std::filesystem::path scriptFile(const std::string& extension, const std::string& text);
  // Runs body on the window of that title, as `window`, until done() holds.
  void onWindow(const std::string& title, const std::string& body,
                const std::function<bool()>& done);

  std::string display_;  // XWayland's
  int scriptsRun_ = 0;
  std::unique_ptr<BackgroundProcess> bus_;
  std::unique_ptr<BackgroundProcess> kwin_;
};

}  // namespace orvane::testing
