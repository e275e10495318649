/*
 * Picks the source of window lists for the session and builds it. chooseWindowSystem receives its
 * environment lookup and compositor namer as functions; makeSessionWindowSource wires these to
 * getenv and to the owner of the Wayland socket. A session that is not Wayland gets X11, and a set
 * SWAYSOCK gets sway. Otherwise the first name in XDG_CURRENT_DESKTOP, then the name of the
 * process serving the Wayland socket, is matched against the KWin and GNOME names. If neither
 * matches, the source fails with a message naming the compositor when one is known.
 */
#include "platform/linux/session_choice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/tool_error.h"
#include "platform/gnome/gnome_window_source.h"
#include "platform/kwin/kwin_window_source.h"
#include "platform/linux/proc_files.h"
#include "platform/sway/sway_window_source.h"
#include "platform/x11/x11_window_source.h"

namespace orvane {

namespace {

bool isSet(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// XDG_CURRENT_DESKTOP is a colon-separated list, most specific first.
std::string firstDesktopName(const std::string& desktops) {
  // "ubuntu:GNOME" gives "ubuntu"; a value without a colon is returned whole.
  return desktops.substr(0, desktops.find(':'));
}

// The shells that answer with a window list, by the desktop's name or their process's.
std::optional<WindowSystem> shellNamed(const std::string& name) {
  if (name == "KDE" || name == "kwin_wayland")
    return WindowSystem::kwin;
  if (name == "GNOME" || name == "gnome-shell")
    return WindowSystem::gnome;
  return std::nullopt;
}

std::string waylandSocketPath() {
  // An unset WAYLAND_DISPLAY means "wayland-0". An absolute value is used as given; any other
  // value is joined to XDG_RUNTIME_DIR, for example "/run/user/1000/wayland-0".
  const std::string display = environmentVariable("WAYLAND_DISPLAY").value_or("wayland-0");
  if (!display.empty() && display.front() == '/')
    return display;
  return environmentVariable("XDG_RUNTIME_DIR").value_or("") + "/" + display;
}

// The kernel names the process at the other end of a Unix socket.
std::optional<std::string> waylandSocketOwner() {
  const std::string path = waylandSocketPath();
  sockaddr_un address{};
  // The address is zeroed, so a path shorter than sun_path stays NUL-terminated; a longer path
  // gives no owner.
  if (path.size() >= sizeof(address.sun_path))
    return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  // Non-blocking, so a compositor whose listen queue is full makes connect fail at once rather
  // than wait.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd == -1)
    return std::nullopt;
  std::optional<std::string> name;
  ucred peer{};
  socklen_t size = sizeof(peer);
  // The peer's credentials give the compositor's pid, and a pid of zero means it is unknown. Any
  // failed step leaves name empty, and the socket is closed on every path.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0)
    name = processName("/proc", peer.pid);
  close(fd);
  return name;
}

class NoWindowListSource : public WindowSource {
 public:
  explicit NoWindowListSource(std::string compositor) : compositor_(std::move(compositor)) {}
  // The throw happens when a window list is asked for, not when the session is chosen.
  std::vector<WindowEntry> entries() override {
    throw PlatformError(noWindowListMessage(compositor_));
  }

 private:
  std::string compositor_;
};

}  // namespace

std::optional<std::string> environmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr)
    return std::nullopt;
  return std::string(value);
}

SessionChoice chooseWindowSystem(const EnvironmentLookup& environment,
                                 const CompositorNamer& socketOwner) {
  // Either a non-empty WAYLAND_DISPLAY or an XDG_SESSION_TYPE of exactly "wayland" marks a Wayland
  // session.
  const bool wayland =
      isSet(environment("WAYLAND_DISPLAY")) || environment("XDG_SESSION_TYPE") == "wayland";
  if (!wayland)
    return {WindowSystem::x11, ""};
  // sway and the wlroots compositors that speak i3's protocol name their socket here.
  if (isSet(environment("SWAYSOCK")))
    return {WindowSystem::sway, ""};
  const std::optional<std::string> desktops = environment("XDG_CURRENT_DESKTOP");
  const std::string desktop = isSet(desktops) ? firstDesktopName(*desktops) : "";
  if (const std::optional<WindowSystem> shell = shellNamed(desktop))
    return {*shell, ""};
  // A distribution's own session names itself first (ubuntu:GNOME); its compositor still tells.
  const std::optional<std::string> owner = socketOwner();
  if (const std::optional<WindowSystem> shell = shellNamed(owner.value_or("")))
    return {*shell, ""};
  // The compositor is named by the desktop name if one was set, else by the socket's owner, else
  // left empty, which noWindowListMessage then omits.
  return {WindowSystem::noWindowList, desktop.empty() ? owner.value_or("") : desktop};
}

std::string noWindowListMessage(const std::string& compositor) {
  // An empty compositor name gives no parenthesis, for example "window list unavailable: this
  // Wayland compositor gives other programs no window list".
  const std::string named = compositor.empty() ? "" : " (" + compositor + ")";
  return "window list unavailable: this Wayland compositor" + named +
         " gives other programs no window list";
}

std::unique_ptr<WindowSource> makeSessionWindowSource(std::shared_ptr<AppIdsSeen> appIdsSeen) {
  const SessionChoice choice = chooseWindowSystem(environmentVariable, waylandSocketOwner);
  // processName takes a 64-bit id, so the 32-bit process id widens without loss.
  const auto processNameFromProc = [](std::uint32_t processId) {
    return processName("/proc", processId);
  };
  switch (choice.system) {
    case WindowSystem::sway:
      // chooseWindowSystem picks sway only after seeing SWAYSOCK set and non-empty; the
      // dereference relies on that.
      return makeSwayWindowSource(*environmentVariable("SWAYSOCK"), processNameFromProc,
                                  std::move(appIdsSeen));
    case WindowSystem::kwin:
      return makeKWinWindowSource(processNameFromProc, std::move(appIdsSeen));
    case WindowSystem::gnome:
      return makeGnomeWindowSource(processNameFromProc, std::move(appIdsSeen));
    case WindowSystem::noWindowList:
      return std::make_unique<NoWindowListSource>(choice.compositor);
    case WindowSystem::x11:
      break;
  }
  // X11 leaves the switch and ends here; unlike the other sources, the X11 source gets no map of
  // app ids.
  return makeX11WindowSource(processNameFromProc);
}

}  // namespace orvane
