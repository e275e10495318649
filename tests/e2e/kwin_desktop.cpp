#include "kwin_desktop.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace orvane::testing {

namespace {

constexpr const char* waylandSocket = "wayland-orvane";

std::string firstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

// Whether list-all answers, without a window of that title.
bool leftTheScreen(const ShellDesktop& desktop, const std::string& title) {
  const std::vector<std::string> shown = desktop.titlesOf("list-all");
  return !shown.empty() && std::find(shown.begin(), shown.end(), title) == shown.end();
}

}  // namespace

KWinDesktop::KWinDesktop() : UserSession("kwin") {
  const std::filesystem::path config = makeFolders(".config");
  // New windows take the focus, as in a session a user has just opened them in.
  writeFile(config / "kwinrc",
            "[Desktops]\nNumber=2\nRows=1\n\n[Windows]\nFocusStealingPreventionLevel=0\n", 0600);
  writeFile(config / "kscreenlockerrc", "[Daemon]\nAutolock=false\nLockOnResume=false\n", 0600);
  // KWin's binary carries file capabilities, which a sandbox may refuse to exec; a copy has none.
  // It must keep its name, or KWin declines its own platform plugin.
  const std::string kwin = runnableCopy("/usr/bin/kwin_wayland");
  // KWin starts this once it and XWayland are up, with XWayland's display in its environment.
  writeFile(folder_ / "session.sh",
            "#!/bin/sh\necho \"$DISPLAY\" > \"$HOME/display.new\" && "
            "mv \"$HOME/display.new\" \"$HOME/display\"\n",
            0755);

  bus_ = startBus("bus");
  kwin_ = std::make_unique<BackgroundProcess>(
      inSession({kwin, "--virtual", "--width", "1280", "--height", "800", "--socket", waylandSocket,
                 "--xwayland", (folder_ / "session.sh").string()}));
  if (!waitUntil([&] { return std::filesystem::exists(folder_ / "display"); },
                 sessionHangGuardSeconds))
    throw std::runtime_error("kwin_wayland did not start");
  display_ = firstLine(folder_ / "display");
}

KWinDesktop::~KWinDesktop() = default;

std::vector<std::string> KWinDesktop::environment() const {
  std::vector<std::string> variables = {
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder_ / "bus").string(),
      std::string("WAYLAND_DISPLAY=") + waylandSocket, "XDG_SESSION_TYPE=wayland",
      "XDG_CURRENT_DESKTOP=KDE"};
  if (!display_.empty())
    variables.push_back("DISPLAY=" + display_);
  return variables;
}

std::string KWinDesktop::busCall(const std::vector<std::string>& call) const {
  std::vector<std::string> command = {"dbus-send", "--session", "--print-reply=literal",
                                      "--dest=org.kde.KWin"};
  command.insert(command.end(), call.begin(), call.end());
  return run(command);
}

std::filesystem::path KWinDesktop::scriptFile(const std::string& extension,
                                              const std::string& text) {
  const std::filesystem::path path =
      folder_ / ("orvane-test-" + std::to_string(++scriptsRun_) + extension);
  writeFile(path, text, 0644);
  return path;
}

void KWinDesktop::runScript(const std::string& javaScript, const std::function<bool()>& done) {
  const std::filesystem::path path = scriptFile(".js", javaScript);
  const std::string name = path.stem().string();
  busCall({"/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + path.string(),
           "string:" + name});
  busCall({"/Scripting", "org.kde.kwin.Scripting.start"});
  const bool worked = waitUntil(done, sessionHangGuardSeconds);
  busCall({"/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:" + name});
  // KWin deletes an unloaded script once back in its event loop, and in the order asked.
  const auto unloaded = [&] {
    return busCall({"/Scripting", "org.kde.kwin.Scripting.isScriptLoaded", "string:" + name})
               .find("false") != std::string::npos;
  };
  if (!waitUntil(unloaded, sessionHangGuardSeconds))
    throw std::runtime_error("KWin kept its script loaded: " + javaScript);
  if (!worked)
    throw std::runtime_error("KWin's script did not do its work: " + javaScript);
}

// KWin 6 renamed what scripts use (windowList, activeWindow, desktop objects for numbers); each
// name is asked of the workspace.
void KWinDesktop::onWindow(const std::string& title, const std::string& body,
                           const std::function<bool()>& done) {
  runScript(R"js(
    function activate(window) {
      if ("activeWindow" in workspace) workspace.activeWindow = window;
      else workspace.activeClient = window;
    }
    function moveToSecondDesktop(window) {
      if (typeof workspace.currentDesktop === "object") window.desktops = [workspace.desktops[1]];
      else window.desktop = 2;
    }
    var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
    for (var i = 0; i < windows.length; ++i) {
      var window = windows[i];
      if (window.caption === ")js" +
                title + "\") " + body + "\n    }",
            done);
}

void KWinDesktop::raise(const std::string& title) {
  onWindow(title, "activate(window);", [&] {
    const std::vector<std::string> shown = titlesOf("list");
    return !shown.empty() && shown.front() == title;
  });
}

void KWinDesktop::minimise(const std::string& title) {
  onWindow(title, "window.minimized = true;", [&] { return leftTheScreen(*this, title); });
}

void KWinDesktop::sendToSecondDesktop(const std::string& title) {
  onWindow(title, "moveToSecondDesktop(window);", [&] { return leftTheScreen(*this, title); });
}

void KWinDesktop::showOwnWindow(const std::string& title) {
  // A declarative script's QML windows are KWin's own, as its task switcher's are.
  const std::filesystem::path path = scriptFile(".qml", R"qml(import QtQuick 2.0
import QtQuick.Window 2.0
Item {
  Window {
    visible: true; x: 100; y: 100; width: 400; height: 300; color: "gray"
    title: ")qml" + title + R"qml("
  }
}
)qml");
  busCall({"/Scripting", "org.kde.kwin.Scripting.loadDeclarativeScript", "string:" + path.string(),
           "string:" + path.stem().string()});
  busCall({"/Scripting", "org.kde.kwin.Scripting.start"});
}

int KWinDesktop::loadedScripts() {
  // A script of the test's own, once unloaded, shows that KWin has unloaded those it was asked to
  // before, such as those of the tool's queries that have ended.
  runScript("", [] { return true; });
  // KWin gives each loaded script an object named by its number right under the root.
  const std::string tree = busCall({"/", "org.freedesktop.DBus.Introspectable.Introspect"});
  const std::regex scriptNode(R"(<node name="[0-9]+"/>)");
  return static_cast<int>(std::distance(std::sregex_iterator(tree.begin(), tree.end(), scriptNode),
                                        std::sregex_iterator()));
}

}  // namespace orvane::testing
