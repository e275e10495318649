#include "gnome_desktop.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "wayland_desktop.h"

namespace orvane::testing {

namespace {

constexpr const char* waylandSocket = "wayland-orvane";
constexpr const char* extensionUuid = "orvane-screen-tool@orvane";
// Only a guard against a hang: a sanitized build on a loaded machine starts the shell in a minute.
constexpr double startLimitSeconds = 300;

std::filesystem::path makeFolder(const std::filesystem::path& path) {
  std::filesystem::create_directories(path);
  handToCompositorUser(path, 0755);
  return path;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

GnomeDesktop::GnomeDesktop() : folder_(newFolder("orvane-gnome")) {
  handToCompositorUser(folder_, 0700);
  const std::string folder = folder_.string();
  makeFolder(folder_ / "bin");
  tool_ = runnableCopy(toolPath());
  // The extension as the build wrote it, installed as the package installs it for every user:
  // in a data folder of the system's (XDG_DATA_DIRS).
  std::filesystem::path extensions = folder_;
  for (const char* step : {"share", "gnome-shell", "extensions", extensionUuid})
    makeFolder(extensions /= step);
  for (const char* file : {"extension.js", "metadata.json"}) {
    std::filesystem::copy_file(std::filesystem::path(ORVANE_GNOME_EXTENSION_DIR) / file,
                               extensions / file);
    handToCompositorUser(extensions / file, 0644);
  }

  // A bus of the test's own stands for the system bus: the shell asks logind for its session.
  systemBus_ = std::make_unique<BackgroundProcess>(
      asCompositorUser(folder, {},
                       {"dbus-daemon", "--session", "--nofork", "--nopidfile",
                        "--address=unix:path=" + folder + "/system_bus"}));
  sessionBus_ = std::make_unique<BackgroundProcess>(
      asCompositorUser(folder, {},
                       {"dbus-daemon", "--session", "--nofork", "--nopidfile",
                        "--address=unix:path=" + folder + "/bus"}));
  if (!waitUntil(
          [&] {
            return std::filesystem::exists(folder_ / "bus") &&
                   std::filesystem::exists(folder_ / "system_bus");
          },
          30))
    throw std::runtime_error("the buses did not start");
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

GnomeDesktop::~GnomeDesktop() {
  clients_.clear();
  shell_.reset();
  logind_.reset();
  sessionBus_.reset();
  systemBus_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> GnomeDesktop::inSession(const std::vector<std::string>& command) const {
  const std::string folder = folder_.string();
  std::vector<std::string> environment = {
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder + "/bus",
      "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + folder + "/system_bus",
      std::string("WAYLAND_DISPLAY=") + waylandSocket,
      "XDG_SESSION_TYPE=wayland",
      "XDG_CURRENT_DESKTOP=GNOME",
      "XDG_DATA_DIRS=" + folder + "/share:/usr/local/share:/usr/share"};
  if (!display_.empty())
    environment.insert(environment.end(), {"DISPLAY=" + display_, "XAUTHORITY=" + xauthority_});
  return asCompositorUser(folder, environment, command);
}

ProcessOutcome GnomeDesktop::runTool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {tool_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ProcessOptions options;
  options.timeoutSeconds = 30;
  return runProcess(inSession(command), options);
}

void GnomeDesktop::installLauncher(const std::string& desktopId) const {
  const std::filesystem::path folder = folder_ / ".local" / "share" / "applications";
  makeFolder(folder);
  std::ofstream(folder / (desktopId + ".desktop"))
      << "[Desktop Entry]\nType=Application\nName=" << desktopId << "\nExec=true\n";
  handToCompositorUser(folder / (desktopId + ".desktop"), 0644);
}

std::string GnomeDesktop::runnableCopy(const std::filesystem::path& program) const {
  return testing::runnableCopy(program, folder_ / "bin");
}

BackgroundProcess& GnomeDesktop::startClient(const std::vector<std::string>& command) {
  return *clients_.emplace_back(std::make_unique<BackgroundProcess>(inSession(command)));
}

void GnomeDesktop::activate(const std::string& windowId) const {
  closeOverview();
  run({"xdotool", "windowactivate", windowId});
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

std::string GnomeDesktop::run(const std::vector<std::string>& command) const {
  const ProcessOutcome outcome = runProcess(inSession(command));
  if (outcome.exitStatus != 0)
    throw std::runtime_error(command.front() + " failed with status " +
                             std::to_string(outcome.exitStatus) + ": " + outcome.err + outcome.out);
  return outcome.out;
}

}  // namespace orvane::testing
