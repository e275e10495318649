#include "wayland_desktop.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace orvane::testing {

namespace {

std::string socketIn(const std::filesystem::path& folder, const std::string& prefix,
                     const std::string& suffix) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        entry.is_socket(ignored))
      return entry.path().string();
  }
  return "";
}

// sway's only output; the sway tests' expected frames follow from it.
constexpr const char* swayOutputMode = "1280x800";

// A socket file exists before its server listens on it.
bool acceptsConnections(const std::string& path) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof(address.sun_path))
    return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool accepted =
      fd != -1 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  if (fd != -1)
    close(fd);
  return accepted;
}

std::vector<std::string> compositorCommand(const std::string& compositor,
                                           const std::string& folder) {
  if (compositor == "sway")
    return {"sway", "-c", folder + "/sway.config"};
  if (compositor == "labwc")
    return {"labwc", "-C", folder + "/labwc"};
  return {"weston", "--backend=headless-backend.so", "--socket=wayland-orvane", "--idle-time=0"};
}

// The window of that title, as sway's criteria name it.
std::string titled(const std::string& title) {
  return "[title=\"^" + title + "$\"] ";
}

}  // namespace

bool WaylandDesktop::installed(const std::string& compositor) {
  std::istringstream folders(sessionPath);
  for (std::string folder; std::getline(folders, folder, ':');)
    if (access((folder + "/" + compositor).c_str(), X_OK) == 0)
      return true;
  return false;
}

WaylandDesktop::WaylandDesktop(const std::string& compositor) : UserSession(compositor) {
  // XWayland on demand; windows open with sway's usual title bars.
  writeFile(folder_ / "sway.config",
            std::string("xwayland enable\noutput HEADLESS-1 resolution ") + swayOutputMode +
                " position 0 0\n",
            0600);
  // labwc reads nothing but this folder: its defaults, and no autostart.
  makeFolders("labwc");
  compositor_ = std::make_unique<BackgroundProcess>(
      inSession(compositorCommand(compositor, folder_.string()),
                {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"}));

  std::string display;
  const bool started = waitUntil(
      [&] {
        display = socketIn(folder_, "wayland-", "");
        swaySocket_ = socketIn(folder_, "sway-ipc.", ".sock");
        return acceptsConnections(display) &&
               (compositor != "sway" || acceptsConnections(swaySocket_));
      },
      sessionHangGuardSeconds);
  if (!started)
    throw std::runtime_error(compositor + " did not start");
  waylandDisplay_ = std::filesystem::path(display).filename().string();
  if (compositor == "sway")
    awaitSwayOutputMode();
}

WaylandDesktop::~WaylandDesktop() = default;

// sway 1.10 tries an output's mode by allocating its buffers in shared memory; where the session
// cannot (no /dev/shm it may write), the output keeps the headless default of 1280x720, switched
// off.
void WaylandDesktop::awaitSwayOutputMode() const {
  const std::string mode = std::string("Current mode: ") + swayOutputMode + " ";
  std::string outputs;
  const bool set = waitUntil(
      [&] {
        outputs = runProcess(inSession({"swaymsg", "-t", "get_outputs", "-p"})).out;
        return outputs.find(mode) != std::string::npos;
      },
      sessionHangGuardSeconds);
  if (!set)
    throw std::runtime_error(std::string("sway's output did not take the mode ") + swayOutputMode +
                             " (can " + compositorUser + " write /dev/shm?): " + outputs);
}

std::vector<std::string> WaylandDesktop::environment() const {
  std::vector<std::string> variables;
  if (!waylandDisplay_.empty())
    variables.push_back("WAYLAND_DISPLAY=" + waylandDisplay_);
  if (!swaySocket_.empty())
    variables.push_back("SWAYSOCK=" + swaySocket_);
  return variables;
}

void WaylandDesktop::startClient(const std::vector<std::string>& command) {
  std::string line = "exec";
  for (const std::string& argument : command)
    line += " '" + argument + "'";
  swayCommand(line);
}

void WaylandDesktop::raise(const std::string& title) {
  swayCommand(titled(title) + "focus");
}

// sway has no minimised windows; the scratchpad keeps windows off the screen in the same way.
void WaylandDesktop::minimise(const std::string& title) {
  swayCommand(titled(title) + "move scratchpad");
}

void WaylandDesktop::sendToSecondDesktop(const std::string& title) {
  swayCommand(titled(title) + "move container to workspace 2");
}

// Through sway, whose clients have XWayland's display.
void WaylandDesktop::mapAgain(const std::string& title) {
  swayCommand("exec xdotool search --name '^" + title + "$' windowunmap --sync %@ windowmap %@");
}

void WaylandDesktop::swayCommand(const std::string& command) const {
  run({"swaymsg", command});
}

}  // namespace orvane::testing
