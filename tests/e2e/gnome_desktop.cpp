#include "gnome_desktop.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace orvane::testing {

namespace {

constexpr const char* waylandSocket = "wayland-orvane";
constexpr const char* extensionUuid = "orvane-screen-tool@orvane";
// Only a guard against a hang: a sanitized build on a loaded machine starts the shell in a minute.
constexpr double startLimitSeconds = 300;

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

GnomeDesktop::GnomeDesktop() : UserSession("gnome") {
  // The extension as the build wrote it, installed as the package installs it for every user:
  // in a data folder of the system's (XDG_DATA_DIRS).
  const std::filesystem::path extension =
      makeFolders(std::filesystem::path("share/gnome-shell/extensions") / extensionUuid);
  for (const char* file : {"extension.js", "metadata.json"})
    copyInto(std::filesystem::path(ORVANE_GNOME_EXTENSION_DIR) / file, extension, 0644);
  // A bus of the test's own stands for the system bus: the shell asks logind for its session.
  systemBus_ = startBus("system_bus");
  sessionBus_ = startBus("bus");
  logind_ = std::make_unique<BackgroundProcess>(
      inSession({"python3", "-m", "dbusmock", "--system", "--template", "logind"}));
  // The extension enabled as `gnome-extensions enable` would, before the shell reads the setting.
  run({"gsettings", "set", "org.gnome.shell", "enabled-extensions",
       std::string("['") + extensionUuid + "']"});
  // A first login would open a modal welcome dialog where the tour is installed.
  run({"gsettings", "set", "org.gnome.shell", "welcome-dialog-last-shown-version", "'999'"});
  // The log names the X display XWayland serves. The monitor is large enough to be scaled by 2,
  // which needs at least 800x480 points.
  shell_ = std::make_unique<BackgroundProcess>(inSession(
      {"sh", "-c",
       "exec gnome-shell --headless --wayland --virtual-monitor 1920x1200 --wayland-display=" +
           std::string(waylandSocket) + " 2> shell.log"}));
  waitForShellStart();
  requireExtensionRunning();
  closeOverview();
}

GnomeDesktop::~GnomeDesktop() = default;

std::vector<std::string> GnomeDesktop::environment() const {
  const std::string folder = folder_.string();
  std::vector<std::string> variables = {
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder + "/bus",
      "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + folder + "/system_bus",
      std::string("WAYLAND_DISPLAY=") + waylandSocket,
      "XDG_SESSION_TYPE=wayland",
      "XDG_CURRENT_DESKTOP=GNOME",
      "XDG_DATA_DIRS=" + folder + "/share:/usr/local/share:/usr/share"};
  if (!display_.empty())
    variables.insert(variables.end(), {"DISPLAY=" + display_, "XAUTHORITY=" + xauthority_});
  return variables;
}

// From GNOME Shell 44 on, the frame the shell draws around an X11 window bears its title too;
// only the window inside is among the clients the shell lists on the root window.
std::string GnomeDesktop::x11Window(const std::string& title) const {
  std::string managed = run({"xprop", "-root", "_NET_CLIENT_LIST"});
  std::replace(managed.begin(), managed.end(), '\n', ',');
  std::istringstream found(run({"xdotool", "search", "--name", "^" + title + "$"}));
  for (std::string id; std::getline(found, id);) {
    std::ostringstream hex;
    hex << " 0x" << std::hex << std::stoul(id) << ",";
    if (managed.find(hex.str()) != std::string::npos)
      return id;
  }
  throw std::runtime_error("the shell manages no X11 window titled " + title);
}

void GnomeDesktop::raise(const std::string& title) {
  closeOverview();
  run({"xdotool", "windowactivate", x11Window(title)});
}

void GnomeDesktop::minimise(const std::string& title) {
  run({"xdotool", "windowminimize", x11Window(title)});
}

// The shell keeps an empty workspace after the last one, here the second.
void GnomeDesktop::sendToSecondDesktop(const std::string& title) {
  run({"xdotool", "set_desktop_for_window", x11Window(title), "1"});
}

void GnomeDesktop::switchExtension(bool enabled) const {
  run({"gnome-extensions", enabled ? "enable" : "disable", extensionUuid});
}

void GnomeDesktop::scaleMonitor(int scale) const {
  const std::string object = "/org/gnome/Mutter/DisplayConfig";
  const std::string service = "org.gnome.Mutter.DisplayConfig";
  const auto state = [&] { return callShell(service + ".GetCurrentState", {}, object, service); };
  // (serial, [((connector, vendor, product, serial), [(mode id, ...), ...], ...)],
  //  [(x, y, scale, transform, primary, monitors, ...)], ...)
  const std::string before = state();
  const std::regex monitor(R"(^\(uint32 ([0-9]+), \[\(\('([^']+)'[^)]*\), \[\('([^']+)')");
  std::smatch found;
  if (!std::regex_search(before, found, monitor))
    throw std::runtime_error("no monitor in the shell's display state: " + before);
  const std::string scaled = "(0, 0, " + std::to_string(scale) + ".0, ";
  // Applied for now only (method 1): a lasting change makes the shell ask to keep it.
  callShell(service + ".ApplyMonitorsConfig",
            {found[1], "1",
             "[" + scaled + "0, true, [('" + found[2].str() + "', '" + found[3].str() +
                 "', @a{sv} {})])]",
             "@a{sv} {}"},
            object, service);
  if (!waitUntil([&] { return state().find(scaled + "uint32") != std::string::npos; },
                 startLimitSeconds))
    throw std::runtime_error("the shell did not take on scale " + std::to_string(scale));
}

std::string GnomeDesktop::shellVersion() const {
  const std::string answer =
      callShell("org.freedesktop.DBus.Properties.Get", {"org.gnome.Shell", "ShellVersion"});
  const std::size_t start = answer.find('\'');
  return answer.substr(start + 1, answer.find('\'', start + 1) - start - 1);
}

std::string GnomeDesktop::shellLog() const {
  return readAll(folder_ / "shell.log");
}

// Start-up is complete once the shell says it started (it runs its start-up animation only when
// idle, so a loaded machine delays it) and XWayland is up; the extensions are enabled before.
// The start-up opens the overview, which takes the input from every window. A shell that ends
// says why at once.
void GnomeDesktop::waitForShellStart() {
  const std::regex displayLine("Using public X11 display (:[0-9]+)");
  std::smatch found;
  std::string log;
  const bool started = waitUntil(
      [&] {
        log = shellLog();
        return shell_->hasEnded() || (std::regex_search(log, found, displayLine) &&
                                      log.find("GNOME Shell started at") != std::string::npos);
      },
      startLimitSeconds);
  if (!started || shell_->hasEnded())
    throw std::runtime_error("gnome-shell did not start:\n" + log);
  display_ = found[1];
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    if (entry.path().filename().string().rfind(".mutter-Xwaylandauth.", 0) == 0)
      xauthority_ = entry.path().string();
}

// The shell's own account of the extension: state 1 is running (ENABLED up to GNOME Shell 45,
// ACTIVE after); a failure to load it says why there. So a suite whose extension did not load
// says so, rather than how the tool failed.
void GnomeDesktop::requireExtensionRunning() const {
  const std::string info =
      callShell("org.gnome.Shell.Extensions.GetExtensionInfo", {extensionUuid});
  if (info.find("'state': <1.0>") == std::string::npos)
    throw std::runtime_error("GNOME Shell " + shellVersion() +
                             " is not running the extension: " + info + "\n" + shellLog());
  if (!waitUntil([this] { return runTool({"list-all"}).exitStatus == 0; }, startLimitSeconds))
    throw std::runtime_error("the extension runs but the tool gets no window list from it");
}

// As a user leaves it with Escape; the D-Bus property is open to every client of the bus.
void GnomeDesktop::closeOverview() const {
  const auto closed = [this] {
    callShell("org.freedesktop.DBus.Properties.Set",
              {"org.gnome.Shell", "OverviewActive", "<false>"});
    return callShell("org.freedesktop.DBus.Properties.Get",
                     {"org.gnome.Shell", "OverviewActive"}) == "(<false>,)\n";
  };
  if (!waitUntil(closed, startLimitSeconds))
    throw std::runtime_error("the shell's overview did not close");
}

std::string GnomeDesktop::callShell(const std::string& method,
                                    const std::vector<std::string>& arguments,
                                    const std::string& object, const std::string& service) const {
  std::vector<std::string> command = {"gdbus", "call", "--session", "--dest", service};
  command.insert(command.end(), {"--object-path", object, "--method", method});
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run(command);
}

}  // namespace orvane::testing
